// WebPage: the browser page around the game's canvas (browser build only).
// The page's script (index.html) calls into it through exported functions:
// orientation events (tilt), the page being hidden or covered (focus, and
// the store written out), and the read-only state hooks the browser test
// uses. The window system calls it each frame.
//
// Saved progress: the preference store's folder is an IndexedDB-backed
// folder the page mounts and reads before the program starts. After each
// save of the store (its atomic rename done) the page's `volantSync()`
// writes the folder out in one IndexedDB transaction; overlapping syncs are
// queued by the page, never run at once.
#pragma once

namespace engine {

class Engine;
class InputDevices;
class WindowSystem;

namespace web {

void Attach(Engine& engine, WindowSystem& window);
void Detach();
// Drawable pixels per CSS pixel for the canvas: the device's ratio, capped
// (by the page's `volantPixelRatioCap`, else by a cap that starts at 1.5 and
// steps down to 1 while the frame rate stays low; see web_page.cpp).
double CanvasPixelRatio();
// At the start of each animation frame, before the engine's step: the
// window's events of the wait (see WindowSystem::PollBeforeFrame).
void BeforeFrame();
// Per frame, after the window's events: the latest tilt into `devices`.
void FeedDevices(InputDevices& devices);
// Per frame, at its end: a store changed since its last save is saved, and
// a store saved since the last call is synced.
void AfterFrame();

}  // namespace web
}  // namespace engine
