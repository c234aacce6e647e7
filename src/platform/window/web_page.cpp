#include "platform/window/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/input_devices.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render_quality.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/window/device_tilt.h"
#include "platform/window/window_system.h"

namespace engine::web {
namespace {

// Software rasterisers (and many phones' GPUs) cannot fill a ratio-3 screen
// at 60 fps; past this ratio the browser scales the picture up instead.
// Measured in headless Chromium's software rasteriser at 844x390 CSS pixels
// (bench/web_fps.js): the frame rate falls with the pixel count, about
// 23 / 15 / 9.5 fps at ratios 1 / 1.5 / 2 on a loaded machine. So the page
// starts at 1.5 and steps down to 1 while the game runs slowly.
constexpr double kDefaultPixelRatioCap = 1.5;
constexpr double kLowestPixelRatioCap = 1.0;
constexpr double kSlowFps = 45;
constexpr double kSlowSecondsBeforeStep = 3;

struct Page {
  Engine* engine = nullptr;
  WindowSystem* window = nullptr;
  bool tiltKnown = false;
  Vector3 tilt;
  int syncedSaves = 0;
  std::map<std::string, int> saved;  // the store as last written
  double ratioCap = 0;               // 0: not chosen yet
  bool ratioFixed = false;           // the page chose it (?ratio=)
  double slowSince = -1;             // page clock (ms) since the frame rate is low
  std::string reply;                 // the last state hook's answer, valid until the next call
};

Page& ThePage() {
  static Page page;
  return page;
}

void Sync() {
  EM_ASM({
    if (Module.volantSync) Module.volantSync();
  });
}

void AppendEscaped(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  out += '"';
}

std::string Number(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

std::string Vec(Vector3 v) {
  return "[" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + "]";
}

}  // namespace

void Attach(Engine& engine, WindowSystem& window) {
  Page& p = ThePage();
  p.engine = &engine;
  p.window = &window;
  p.syncedSaves = engine.prefs() ? engine.prefs()->SaveCount() : 0;
  if (engine.prefs()) p.saved = engine.prefs()->All();
  // The page's ?stats: the frame-time readout from the start (no F3 on a phone).
  if (EM_ASM_INT({ return Module.volantShowStats ? 1 : 0; })) window.SetFrameStatsShown(true);
}

void Detach() {
  Page& p = ThePage();
  p.engine = nullptr;
  p.window = nullptr;
}

double CanvasPixelRatio() {
  Page& p = ThePage();
  if (!(p.ratioCap > 0)) {
    double asked = EM_ASM_DOUBLE({ return Module.volantPixelRatioCap || 0; });
    p.ratioFixed = asked > 0;
    p.ratioCap = p.ratioFixed ? asked : kDefaultPixelRatioCap;
  }
  return std::clamp(emscripten_get_device_pixel_ratio(), 0.25, p.ratioCap);
}

// Steps the cap down while the game runs below kSlowFps in the foreground.
void AdaptPixelRatio() {
  Page& p = ThePage();
  if (p.ratioFixed || !p.window || !p.engine->HasFocus() || p.ratioCap <= kLowestPixelRatioCap) return;
  double fps = p.window->Stats().FramesPerSecond(), now = emscripten_get_now();
  if (fps <= 0 || fps >= kSlowFps) {
    p.slowSince = -1;
    return;
  }
  if (p.slowSince < 0) p.slowSince = now;
  if (now - p.slowSince < kSlowSecondsBeforeStep * 1000) return;
  p.ratioCap = std::max(kLowestPixelRatioCap, p.ratioCap - 0.25);
  p.slowSince = -1;
  Log::Info("web: canvas pixel ratio capped at " + std::to_string(p.ratioCap).substr(0, 4) + " (" +
            std::to_string(static_cast<int>(fps)) + " fps)");
}

void BeforeFrame() {
  Page& p = ThePage();
  if (p.window) p.window->PollBeforeFrame();
}

void FeedDevices(InputDevices& devices) {
  Page& p = ThePage();
  if (p.tiltKnown) devices.SetAcceleration(p.tilt);
}

void AfterFrame() {
  Page& p = ThePage();
  if (!p.engine) return;
  AdaptPixelRatio();
  if (!p.engine->prefs()) return;
  PreferenceStore& store = *p.engine->prefs();
  // A page is closed without warning: a change the game left for a later
  // save (or for the exit a browser never has) is written out now.
  if (store.All() != p.saved) store.Save();
  if (store.SaveCount() != p.syncedSaves) p.saved = store.All();
  int saves = store.SaveCount();
  if (saves == p.syncedSaves) return;
  p.syncedSaves = saves;
  Sync();
}

}  // namespace engine::web

using engine::web::ThePage;

extern "C" {

// An orientation event with its angles (the page drops events without them).
EMSCRIPTEN_KEEPALIVE void volant_web_orientation(double beta, double gamma, int screenAngle) {
  auto& p = ThePage();
  p.tilt = engine::GravityFromOrientation(beta, gamma, screenAngle);
  p.tiltKnown = true;
}

// The page was hidden (another tab, the home screen) or covered (the rotate
// screen), or shown again. A browser game is never told it exits: hiding is
// the last chance to keep the player's progress.
EMSCRIPTEN_KEEPALIVE void volant_web_hidden(int hidden) {
  auto& p = ThePage();
  if (!p.engine) return;
  if (hidden && p.engine->prefs()) {
    p.engine->prefs()->Save();
    engine::web::AfterFrame();
  }
  if (p.engine->HasFocus() == static_cast<bool>(hidden)) p.engine->SetFocus(!hidden);
}

// Test hooks, read-only: JSON texts valid until the next call.

// The frame: scene, clocks, canvas, frame rate, input, flight axes, the
// shadow switch in effect and tilt.
EMSCRIPTEN_KEEPALIVE const char* volant_web_state() {
  auto& p = ThePage();
  std::string& r = p.reply;
  if (!p.engine) return "{}";
  engine::Engine& e = *p.engine;
  r = "{\"scene\":";
  engine::web::AppendEscaped(r, e.ActiveScene().name());
  r += ",\"frame\":" + std::to_string(e.time().FrameCount());
  r += ",\"gameTime\":" + engine::web::Number(e.time().GameTime());
  r += ",\"timeScale\":" + engine::web::Number(e.time().TimeScale());
  r += ",\"focus\":" + std::string(e.HasFocus() ? "true" : "false");
  if (p.window) {
    r += ",\"drawable\":[" + std::to_string(p.window->DrawableWidth()) + "," +
         std::to_string(p.window->DrawableHeight()) + "]";
    r += ",\"fps\":" + engine::web::Number(p.window->Stats().FramesPerSecond());
    r += ",\"simMs\":" + engine::web::Number(p.window->Stats().SimulationMs());
    r += ",\"renderMs\":" + engine::web::Number(p.window->Stats().RenderMs());
  }
  const engine::InputDevices& devices = engine::InputSystem::Of(e).Devices();
  r += ",\"touches\":" + std::to_string(devices.Touches().size());
  r += ",\"mouse\":[" + engine::web::Number(devices.MousePosition().x) + "," +
       engine::web::Number(devices.MousePosition().y) + "]";
  // The flight axes as the game reads them, so a failed steering check
  // shows whether the input or the plane misbehaved.
  const engine::InputSystem& input = engine::InputSystem::Of(e);
  r += ",\"axes\":[";
  const char* sep = "";
  for (const char* axis : {"Roll", "Pitch", "Throttle"}) {
    r += sep + engine::web::Number(input.AxisExists(axis) ? input.GetAxis(axis) : 0.0f);
    sep = ",";
  }
  r += "]";
  r += ",\"shadows\":" + std::string(engine::RenderQuality::Current().shadows ? "true" : "false");
  r += ",\"tilt\":" + (p.tiltKnown ? engine::web::Vec(p.tilt) : std::string("null"));
  r += ",\"saves\":" + std::to_string(e.prefs() ? e.prefs()->SaveCount() : 0);
  r += "}";
  return r.c_str();
}

// The controls a tap could reach now: every active pointer target below a
// canvas, its centre in CSS pixels from the top left, whether it is
// interactable, and whether a tap at its centre reaches it (nothing above).
EMSCRIPTEN_KEEPALIVE const char* volant_web_controls() {
  auto& p = ThePage();
  std::string& r = p.reply;
  if (!p.engine || !p.window) return "[]";
  engine::Engine& e = *p.engine;
  engine::UiSystem& ui = engine::UiSystem::Of(e);
  std::vector<engine::PointerTarget*> targets;
  e.FindAll(targets);
  double ratio = p.window->PixelRatio() > 0 ? p.window->PixelRatio() : 1.0;
  float h = static_cast<float>(p.window->DrawableHeight());
  r = "[";
  bool first = true;
  for (engine::PointerTarget* t : targets) {
    if (!t->IsActiveAndEnabled()) continue;
    engine::Vector2 at;
    if (!engine::ui::ScreenCenter(t->gameObject(), ui.ScreenSize(), at)) continue;
    const auto* sel = dynamic_cast<const engine::Selectable*>(t);
    bool interactable = !sel || sel->IsInteractable();
    bool reached = ui.TargetAt(at) == t;
    if (!first) r += ",";
    first = false;
    r += "{\"name\":";
    engine::web::AppendEscaped(r, t->gameObject().name());
    r += ",\"x\":" + engine::web::Number(at.x / ratio) + ",\"y\":" + engine::web::Number((h - at.y) / ratio);
    r += ",\"interactable\":" + std::string(interactable ? "true" : "false");
    r += ",\"reached\":" + std::string(reached ? "true" : "false") + "}";
  }
  r += "]";
  return r.c_str();
}

// An object found by name: whether it is active, its position and axes
// (right.y < 0: banked to the right).
EMSCRIPTEN_KEEPALIVE const char* volant_web_pose(const char* name) {
  auto& p = ThePage();
  std::string& r = p.reply;
  if (!p.engine) return "null";
  engine::GameObject* go = p.engine->FindObject(name);
  if (!go) return "null";
  const engine::Transform& t = go->transform();
  r = "{\"active\":" + std::string(go->activeInHierarchy() ? "true" : "false");
  r += ",\"position\":" + engine::web::Vec(t.Position());
  r += ",\"forward\":" + engine::web::Vec(t.Forward());
  r += ",\"right\":" + engine::web::Vec(t.Right());
  r += ",\"up\":" + engine::web::Vec(t.Up());
  r += "}";
  return r.c_str();
}

// A stored preference, `fallback` when the store has no such key.
EMSCRIPTEN_KEEPALIVE int volant_web_pref(const char* key, int fallback) {
  auto& p = ThePage();
  if (!p.engine || !p.engine->prefs()) return fallback;
  return p.engine->prefs()->GetInt(key, fallback);
}

}  // extern "C"

extern "C" {

// The frame-time readout (F3 on a keyboard), for a phone: the page's ?stats.
EMSCRIPTEN_KEEPALIVE void volant_web_show_stats(int on) {
  auto& p = ThePage();
  if (p.window) p.window->SetFrameStatsShown(on != 0);
}

}  // extern "C"

extern "C" {

// The whole store: {"key": value, ...}.
EMSCRIPTEN_KEEPALIVE const char* volant_web_prefs() {
  auto& p = ThePage();
  std::string& r = p.reply;
  if (!p.engine || !p.engine->prefs()) return "{}";
  r = "{";
  for (const auto& [key, value] : p.engine->prefs()->All()) {
    if (r.size() > 1) r += ",";
    engine::web::AppendEscaped(r, key);
    r += ":" + std::to_string(value);
  }
  r += "}";
  return r.c_str();
}

}  // extern "C"
