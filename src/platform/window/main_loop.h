// RunMainLoop: who drives the frames. On the desktop, and for every run
// without a display, the caller's thread loops: `frame(dt)` runs back to back
// until it returns false, then `done()` runs, then RunMainLoop returns. In a
// browser page with a display the browser drives them: each animation frame
// calls `frame(dt)`, RunMainLoop returns at once (before any frame), and
// `done()` runs after the frame that returned false. So whatever `frame` and
// `done` use must live on the heap, owned by the functions themselves.
//
// `dt` is the real time since the previous frame in seconds (for the first,
// since the call); `frame` and `done` must not throw.
#pragma once

#include <functional>

namespace engine {

void RunMainLoop(bool display, std::function<bool(double dt)> frame, std::function<void()> done);

}  // namespace engine
