/*
 * Runs frames back to back on the calling thread, timing them with a steady clock that changes to
 * the system time cannot disturb.
 */
#include <chrono>

#include "platform/window/main_loop.h"

namespace engine {

void RunMainLoop(bool /*display*/, std::function<bool(double)> frame, std::function<void()> done) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (;;) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!frame(dt)) break;
  }
  done();
}

}  // namespace engine
