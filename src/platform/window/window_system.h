// WindowSystem: the game on screen. It owns the window, the OpenGL context
// and the renderer, and is the backend of the player's real devices.
//
// Per frame (as an engine system): FrameBegin polls the window's events and
// feeds the input system (keyboard, mouse, touches, game controllers with
// hot-plug and their accelerometer), the focus (Engine::SetFocus) and a
// close request (Engine::Quit); Render draws the frame; FrameEnd presents it
// and polls again, so input that arrives while a frame is shown is in place
// before the next frame's input stage runs, whatever order the systems were
// added in. Hot keys: F3 toggles the frame-time readout (with the last
// frame's draw calls and state changes), F12 writes a screenshot into the
// data directory's "screenshots" folder, F11 (or Alt+Enter) toggles full
// screen; the keys still reach the game as well.
//
// Screenshots: with `screenshotPath` set, every frame is kept, and the last
// one drawn is written there as PNG when the system is destroyed (also with
// the offscreen video driver, no display needed). Mouse and touch positions
// are fed in drawable pixels, origin bottom left, as the UI expects.
//
// Screen layers: while an engine system's ScreenLayer holds the screen (the
// ad simulator showing a full-screen ad), presses and the Escape key go to
// it; those presses, their releases and any other mouse button never reach
// the input system, so the game's UI under it stays untouched.
#pragma once

#include <memory>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/render/frame_stats.h"
#include "platform/render/gl_renderer.h"

namespace engine {

class Engine;
struct RgbaImage;

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string title = "Volant";
  std::string screenshotPath;  // write the last frame there
  std::string dataDirectory;   // per-user data; F12 screenshots go below it
  bool vsync = true;
};

class WindowSystem : public EngineSystem {
 public:
  // Opens the window and GL context and installs itself in `engine`.
  // nullptr and a message in `error` when no display is available (the
  // offscreen driver counts as a display only when asked for through
  // SDL_VIDEODRIVER=offscreen or when a screenshot is to be written).
  static WindowSystem* Create(Engine& engine, const WindowOptions& options, std::string& error);
  ~WindowSystem() override;

  // Draws the current state of the game and writes it to `path` as PNG.
  // Logs the outcome; false when nothing could be written.
  bool WriteScreenshot(const std::string& path);
  // Draws the current state of the game and reads it back (tests, tools).
  bool CaptureFrame(RgbaImage& out);

  void SetFullscreen(bool on);
  bool Fullscreen() const;
  void SetFrameStatsShown(bool on) { statsShown_ = on; }
  bool FrameStatsShown() const { return statsShown_; }
  const FrameStats& Stats() const { return stats_; }
  // CPU seconds of the last frame: everything before drawing (simulation),
  // drawing commands (render submission), and presenting (swap, which waits
  // for a software rasteriser to finish).
  double LastSimulationSeconds() const { return renderStart_ - frameStart_; }
  double LastRenderSeconds() const { return renderEnd_ - renderStart_; }
  double LastPresentSeconds() const { return presentSeconds_; }
  const RenderFrameStats& LastFrame() const { return renderer_->LastFrame(); }
  // Instanced drawing on (the default) or off: see GlRenderer::SetInstancing.
  void SetInstancing(bool on) { renderer_->SetInstancing(on); }
  // Coarse stand-ins on (the default) or off: see GlRenderer::SetCoarseMeshes.
  void SetCoarseMeshes(bool on) { renderer_->SetCoarseMeshes(on); }
  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  // Drawable pixels per window point (CSS pixel in a browser).
  float PixelRatio() const { return pixelRatio_; }
  // The video driver in use ("x11", "wayland", "offscreen", …).
  std::string VideoDriver() const;

  void FrameBegin() override;
  void Render() override;
  void FrameEnd() override;
  // Polls the window's events now. A browser page calls it at the start of
  // each animation frame, before any system reads input: what arrived while
  // the page waited for the frame must be in place for the UI's first look.
  void PollBeforeFrame() { PollEvents(); }

 private:
  struct Platform;
  WindowSystem(Engine& engine, WindowOptions options);
  void PollEvents();
  void UpdateDrawableSize();
  void Draw();
  std::string ScreenshotName() const;

  Engine& engine_;
  WindowOptions options_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<RgbaImage> lastFrame_;
  FrameStats stats_;
  bool statsShown_ = false;
  bool offscreen_ = false;
  bool screenshotRequested_ = false;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  float pixelRatio_ = 1;
  double frameStart_ = 0, previousFrameStart_ = 0, renderStart_ = 0, renderEnd_ = 0, presentSeconds_ = 0;
  int screenshotCount_ = 0;
};

}  // namespace engine
