#include <emscripten.h>

#include <memory>

#include "platform/window/main_loop.h"
#include "platform/window/web_page.h"

namespace engine {
namespace {

struct BrowserLoop {
  std::function<bool(double)> frame;
  std::function<void()> done;
  double last = emscripten_get_now() / 1000.0;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  double now = emscripten_get_now() / 1000.0;
  double dt = now - loop->last;
  loop->last = now;
  web::BeforeFrame();
  if (loop->frame(dt)) return;
  emscripten_cancel_main_loop();
  std::unique_ptr<BrowserLoop> owned(loop);
  owned->done();
}

}  // namespace

void RunMainLoop(bool display, std::function<bool(double)> frame, std::function<void()> done) {
  if (!display) {  // headless under node: no animation frames to wait for
    while (frame(0)) {
    }
    done();
    return;
  }
  auto* loop = new BrowserLoop{std::move(frame), std::move(done)};
  // 0 fps: the browser's animation frames; no simulated infinite loop, so
  // the caller returns normally and nothing on its stack is relied on.
  emscripten_set_main_loop_arg(&BrowserFrame, loop, 0, 0);
}

}  // namespace engine
