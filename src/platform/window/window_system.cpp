/*
 * Runs the game's window on SDL and OpenGL: events go to the engine, to a screen layer or to the
 * input devices, and the renderer's picture is presented or read back as PNG. The drawable size
 * and pixel ratio are shared state that UpdateDrawableSize alone writes; event routing, drawing
 * and read-back use them, so a size change has to pass through it before the next draw.
 * FrameBegin, Render and FrameEnd run in that order, each leaving time stamps that FrameEnd turns
 * into statistics. In a browser build the page picks the pixel ratio and paces the frames.
 */
#include "platform/window/window_system.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/render/png_writer.h"
#include "platform/render/screen_density.h"
#include "platform/ui/screen_layer.h"
#include "platform/ui/ui_system.h"
#include "platform/window/sdl_input.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>

#include "platform/window/web_page.h"
#endif

namespace engine {
namespace {

// Seconds on the steady clock, which a change of the system's time can't move. Only the difference
// between two calls means something.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The renderer's function loader. SDL looks names up for the current context, so Create makes the
// context current before it hands this over.
void* LoadProc(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

// Presses the player aims at a screen layer that holds the screen (a shown
// full-screen ad). A press that went to the layer keeps its release too, even
// when the layer let go in between, so the game's UI never sees half a click.
struct ScreenPressRouting {
  // Set only by a press the layer accepted, so that its release is swallowed too.
  bool mouseHeld = false;
  bool escapeHeld = false;
  std::set<SDL_FingerID> fingersHeld;

  // True when `e` was the layer's and must not reach the input system.
  bool Route(const SDL_Event& e, ScreenLayer* holder, float pixelRatio, int width, int height) {
    // The lambda below dereferences the holder, so a case that presses first returns when nothing
    // is shown.
    bool shown = holder != nullptr;
    auto press = [&](Vector2 p) { return holder->Press(p, width, height, pixelRatio); };
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || !shown) return false;  // fingers arrive as touches
        // Mouse positions come in window points from the top left. With a height of 1440 and a
        // ratio of 2, y = 100 becomes 1440 - 200 = 1240 from the bottom.
        if (e.button.button == SDL_BUTTON_LEFT &&
            press({static_cast<float>(e.button.x) * pixelRatio,
                   static_cast<float>(height) - static_cast<float>(e.button.y) * pixelRatio}))
          mouseHeld = true;
        return true;  // no button of the mouse reaches the game under the layer
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        // Tests the held flag, not `shown`: the layer may have closed on the press itself.
        if (e.button.button == SDL_BUTTON_LEFT && mouseHeld) {
          mouseHeld = false;
          return true;
        }
        return shown;
      case SDL_FINGERDOWN:
        if (!shown) return false;
        // Touch positions are fractions of the window from the top left: y = 0.25 at a height of
        // 800 becomes 600 from the bottom.
        if (press({e.tfinger.x * static_cast<float>(width), (1.0f - e.tfinger.y) * static_cast<float>(height)}))
          fingersHeld.insert(e.tfinger.fingerId);
        return true;
      case SDL_FINGERMOTION:
        return fingersHeld.count(e.tfinger.fingerId) > 0;
      case SDL_FINGERUP:
        // erase returns how many ids it removed, so one call both asks whether the finger was the
        // layer's and forgets it.
        return fingersHeld.erase(e.tfinger.fingerId) > 0 || shown;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym != SDLK_ESCAPE || !shown) return false;
        // A held key repeats; the layer hears of it once, while the repeats are still kept from
        // the game.
        if (!e.key.repeat) holder->Escape();
        escapeHeld = true;
        return true;
      case SDL_KEYUP:
        // An Escape that went down before the layer appeared isn't marked as held, so its release
        // still reaches the game.
        if (e.key.keysym.sym != SDLK_ESCAPE || !escapeHeld) return false;
        escapeHeld = false;
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

// The SDL handles, kept out of the header. Create fills them one by one, and the destructor skips
// those still null, so a Create that gives up halfway releases just what it had opened.
struct WindowSystem::Platform {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // SDL_INIT_ bits of the subsystems that did start; the destructor quits exactly these.
  Uint32 subsystems = 0;
  SdlInput input;
  ScreenPressRouting layers;
  std::vector<SDL_Sensor*> sensors;

  // Dependents go first: sensors and context before the window, and the subsystems they all rest
  // on last.
  ~Platform() {
    for (SDL_Sensor* s : sensors) SDL_SensorClose(s);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (subsystems) SDL_QuitSubSystem(subsystems);
  }
};

WindowSystem::WindowSystem(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)), platform_(std::make_unique<Platform>()) {}

// Until AddSystem takes it, `ws` owns everything, so each early return tears down what exists.
// With a screenshot path set, that teardown also logs that no frame was drawn.
WindowSystem* WindowSystem::Create(Engine& engine, const WindowOptions& options, std::string& error) {
  std::unique_ptr<WindowSystem> ws(new WindowSystem(engine, options));
  Platform& p = *ws->platform_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  p.subsystems = SDL_INIT_VIDEO;
  // Known only now that video has started, since SDL may have picked the driver itself.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool offscreen = driver && std::string(driver) == "offscreen";
  if (offscreen && !(asked && std::string(asked) == "offscreen") && options.screenshotPath.empty()) {
    // Nobody could see this window: report it as no display, so the caller
    // can run headless instead of playing blind.
    error = "no display available (SDL_VIDEODRIVER=offscreen renders without one)";
    return nullptr;
  }
  // Controllers and sensors are optional: a failure costs a warning, and its bit stays out of the
  // mask, which the sensor loop below checks.
  for (Uint32 extra : {Uint32{SDL_INIT_GAMECONTROLLER}, Uint32{SDL_INIT_SENSOR}}) {
    if (SDL_InitSubSystem(extra) == 0)
      p.subsystems |= extra;
    else
      Log::Warning(std::string("window: input devices limited: ") + SDL_GetError());
  }

#if defined(__EMSCRIPTEN__)
  // WebGL2; an opaque canvas, so nothing of the page shows through. The
  // canvas's pixel ratio is the page's choice (UpdateDrawableSize), not SDL's.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#else
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // High-DPI lets the drawable have more pixels than the window has points, which is why positions
  // are multiplied by pixelRatio_.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A size below 64, zero and negative included, opens as 64.
  p.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(options.width, 64), std::max(options.height, 64), flags);
  if (!p.window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  p.context = SDL_GL_CreateContext(p.window);
  if (!p.context) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(p.window, p.context);
#if !defined(__EMSCRIPTEN__)  // the browser's animation frames pace the page
  // Where vsync is asked for but refused, the interval is set to 0 explicitly, so the driver's
  // default doesn't decide.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) SDL_GL_SetSwapInterval(0);
#endif
  ws->renderer_ = GlRenderer::Create(&LoadProc, error);
  // Nothing is added to `error` here: the message is whatever the renderer put there.
  if (!ws->renderer_) return nullptr;

  if (p.subsystems & SDL_INIT_SENSOR)
    for (int i = 0; i < SDL_NumSensors(); ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
        if (SDL_Sensor* s = SDL_SensorOpen(i)) p.sensors.push_back(s);

  ws->offscreen_ = offscreen;
  ws->UpdateDrawableSize();
  Log::Info("window: " + std::to_string(ws->drawableWidth_) + "x" + std::to_string(ws->drawableHeight_) + " on " +
            ws->VideoDriver() + ", " + ws->renderer_->Description());
  InputSystem::Of(engine);
  UiSystem::Of(engine);
  // Both start equal, so the first frame's length is measured from here and not from the clock's
  // zero.
  ws->frameStart_ = ws->previousFrameStart_ = Now();
  // The engine owns the system from here on and `ws` is empty; only `added` may be used below.
  WindowSystem* added = engine.AddSystem(std::move(ws));
#if defined(__EMSCRIPTEN__)
  web::Attach(engine, *added);
#endif
  return added;
}

// Members outlive this body, so platform_ deletes the context after the renderer has gone.
WindowSystem::~WindowSystem() {
  if (!options_.screenshotPath.empty()) {
    std::string error;
    // lastFrame_ is null when nothing was rendered and also when the latest read-back failed; both
    // are logged as no frame drawn.
    if (lastFrame_ && WritePng(options_.screenshotPath, *lastFrame_, error))
      Log::Info("screenshot written to " + options_.screenshotPath);
    else
      Log::Error("screenshot not written to " + options_.screenshotPath + ": " +
                 (lastFrame_ ? error : std::string("no frame was drawn")));
  }
  renderer_.reset();  // GL objects go while the context is still current
#if defined(__EMSCRIPTEN__)
  web::Detach();
#endif
}

std::string WindowSystem::VideoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  // SDL gives null when no driver runs, and a std::string can't be built from null.
  return d ? d : "?";
}

// Measures the window again and passes the result on to the pointers and the UI. Create,
// SetFullscreen, CaptureFrame, resize events and the browser's check in FrameBegin call it.
void WindowSystem::UpdateDrawableSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(platform_->window, &w, &h);
#if defined(__EMSCRIPTEN__)
  // The window's size is the canvas's CSS size; its pixels are ours to pick
  // (SDL would size them by the device's full ratio or by 1).
  double ratio = web::CanvasPixelRatio();
  // 800 CSS pixels at a ratio of 1.5 give 1200. A collapsed canvas keeps one pixel, so the size is
  // never zero.
  pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
  ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
  emscripten_set_canvas_element_size("#canvas", pw, ph);
#else
  SDL_GL_GetDrawableSize(platform_->window, &pw, &ph);
#endif
  // Held fingers and the mouse were read in the old pixels.
  if (drawableWidth_ > 0 && drawableHeight_ > 0 && (pw != drawableWidth_ || ph != drawableHeight_))
    InputSystem::Of(engine_).Devices().ScalePointers({static_cast<float>(pw) / static_cast<float>(drawableWidth_),
                                                      static_cast<float>(ph) / static_cast<float>(drawableHeight_)});
  // Stored only after the scaling above, which needs the old size: going from 1280 to 1920 wide
  // multiplies held x positions by 1.5. On the first call the old size is 0 and nothing is scaled.
  drawableWidth_ = pw;
  drawableHeight_ = ph;
  // Taken from the width alone: 2560 pixels over 1280 points give 2. A zero width falls back to 1
  // instead of dividing by zero.
  pixelRatio_ = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
  UiSystem::Of(engine_).SetScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
  // Comes after the new pixelRatio_, which it is worked out from.
  UiSystem::Of(engine_).SetPixelsPerMillimetre(ScreenPixelsPerMillimetre(platform_->window, pixelRatio_));
}

// Measures at once instead of waiting for the resize event, so the caller's next line sees the new
// size. A size that settles later still arrives as an event.
void WindowSystem::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(platform_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateDrawableSize();
}

bool WindowSystem::Fullscreen() const {
  // SDL's desktop full-screen mask includes the plain full-screen bit, so a window in either mode
  // counts.
  return (SDL_GetWindowFlags(platform_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Empties the whole queue. The order decides who sees an event: quit and window events end here,
// hot keys act and pass on, then a screen layer may take the event, and the input devices get the
// rest.
void WindowSystem::PollEvents() {
  InputDevices& devices = InputSystem::Of(engine_).Devices();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      engine_.Quit();
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          engine_.Quit();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // The engine hears of focus only when it differs from what it has, so a repeated event
          // changes nothing.
          if (!engine_.HasFocus()) engine_.SetFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (engine_.HasFocus()) engine_.SetFocus(false);
          break;
        // SDL sends this for a resize by the user and for one by the program.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateDrawableSize();
          break;
        default:
          break;
      }
      continue;
    }
    // Skipping repeats makes a held F3 or F11 toggle once. This runs before the layer's routing,
    // so hot keys work under a full-screen ad too.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_F3) statsShown_ = !statsShown_;
      // Only a request: Render carries it out once a frame has been drawn.
      if (k == SDLK_F12) screenshotRequested_ = true;
      if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) SetFullscreen(!Fullscreen());
    }
    // A layer holding the screen (a full-screen ad) takes the player's
    // presses before the game sees them.
    if (platform_->layers.Route(e, ScreenHolder(engine_), pixelRatio_, drawableWidth_, drawableHeight_)) continue;
    platform_->input.Handle(e, devices, pixelRatio_, drawableWidth_, drawableHeight_);
  }
#if defined(__EMSCRIPTEN__)
  web::FeedDevices(devices);
#endif
}

void WindowSystem::FrameBegin() {
  previousFrameStart_ = frameStart_;
  // Stamped before polling, so the time spent on events counts as part of the simulation.
  frameStart_ = Now();
  PollEvents();
#if defined(__EMSCRIPTEN__)
  // SDL sizes the canvas again on some page changes without telling, and
  // the page may have changed its pixel ratio.
  int cw = 0, ch = 0, w = 0, h = 0;
  // Two things are compared with the stored size: the canvas as it is, and the size the current
  // ratio asks for. If the ratio falls from 1.5 to 1 on an 800 wide page, the canvas still has
  // 1200 but 800 is wanted, so it is resized.
  emscripten_get_canvas_element_size("#canvas", &cw, &ch);
  SDL_GetWindowSize(platform_->window, &w, &h);
  double ratio = web::CanvasPixelRatio();
  if (cw != drawableWidth_ || ch != drawableHeight_ || std::lround(w * ratio) != drawableWidth_ ||
      std::lround(h * ratio) != drawableHeight_)
    UpdateDrawableSize();
#endif
}

// Shared by Render and CaptureFrame. The readout shows statistics up to the previous frame,
// because FrameEnd adds the current one later.
void WindowSystem::Draw() {
  renderer_->DrawFrame(engine_, drawableWidth_, drawableHeight_, pixelRatio_,
                       statsShown_ ? stats_.Text() : std::string());
}

void WindowSystem::Render() {
  renderStart_ = Now();
  Draw();
  // Taken before any read-back, so screenshots don't count as render time.
  renderEnd_ = Now();
  if (!options_.screenshotPath.empty()) {
    if (!lastFrame_) lastFrame_ = std::make_unique<RgbaImage>();
    // Read before FrameEnd swaps, as the back buffer's content is undefined after a swap. A failed
    // read drops the older picture too.
    if (!renderer_->ReadPixels(drawableWidth_, drawableHeight_, *lastFrame_)) lastFrame_.reset();
  }
  if (screenshotRequested_) {
    // Cleared first, so a shot that fails isn't tried again on the next frame.
    screenshotRequested_ = false;
    RgbaImage shot;
    // Raised before ScreenshotName reads it, so two shots within one second end in -1.png and
    // -2.png and don't overwrite each other.
    ++screenshotCount_;
    std::string error, path = ScreenshotName();
    if (renderer_->ReadPixels(drawableWidth_, drawableHeight_, shot) && WritePng(path, shot, error))
      Log::Info("screenshot written to " + path);
    else
      Log::Warning("screenshot not written to " + path + (error.empty() ? "" : ": " + error));
  }
}

void WindowSystem::FrameEnd() {
  double swapStart = Now();
  SDL_GL_SwapWindow(platform_->window);
  // Falls inside the measured present time.
  if (offscreen_) renderer_->Finish();
  presentSeconds_ = Now() - swapStart;
  // The first value runs from the previous frame's start to this one's, so it is the length of the
  // frame before: starts at 10.000 and 10.016 give 0.016 s. The other two belong to this frame.
  stats_.AddFrame(frameStart_ - previousFrameStart_, renderStart_ - frameStart_, renderEnd_ - renderStart_);
  PollEvents();
#if defined(__EMSCRIPTEN__)
  web::AfterFrame();
#endif
}

// Without a data directory it uses SDL's per-user folder, and if SDL has none either, the path is
// relative to the working directory.
std::string WindowSystem::ScreenshotName() const {
  std::string dir = options_.dataDirectory;
  if (dir.empty()) {
    if (char* pref = SDL_GetPrefPath("Volant", "Volant")) {
      dir = pref;
      // SDL allocated the string, so SDL has to free it; `dir` holds its own copy.
      SDL_free(pref);
    }
  }
  std::time_t t = std::time(nullptr);
  // The format fills 15 characters and the terminator.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
  std::filesystem::path p = std::filesystem::path(dir) / "screenshots";
  return (p / ("volant-" + std::string(stamp) + "-" + std::to_string(screenshotCount_) + ".png")).string();
}

// Works outside the frame loop, so it measures the size itself. The picture is drawn and read but
// not presented.
bool WindowSystem::CaptureFrame(RgbaImage& out) {
  UpdateDrawableSize();
  Draw();
  return renderer_->ReadPixels(drawableWidth_, drawableHeight_, out);
}

// Draws its own frame, unlike F12, which saves the one Render has just drawn.
bool WindowSystem::WriteScreenshot(const std::string& path) {
  RgbaImage shot;
  std::string error;
  if (!CaptureFrame(shot)) {
    Log::Error("screenshot not written to " + path + ": the frame could not be read back");
    return false;
  }
  if (!WritePng(path, shot, error)) {
    Log::Error("screenshot not written to " + path + ": " + error);
    return false;
  }
  Log::Info("screenshot written to " + path);
  return true;
}

}  // namespace engine
