#include "platform/app/systems.h"

#include "platform/app/command_line.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/preference_saver.h"
#include "platform/prefs/preference_store.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/local_notifications.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window_system.h"

namespace engine {

namespace {
// The size asked for on the command line, else the stored setting (both
// keys set and sensible), else none (0 x 0).
void ScreenSizeOf(const Engine& engine, const RunOptions& options, int& width, int& height) {
  width = options.windowWidth;
  height = options.windowHeight;
  if (width > 0 && height > 0) return;
  width = height = 0;
  if (const PreferenceStore* prefs = engine.prefs()) {
    int w = prefs->GetInt(kPrefWindowWidth, 0), h = prefs->GetInt(kPrefWindowHeight, 0);
    if (w >= 64 && h >= 64 && w <= 16384 && h <= 16384) {
      width = w;
      height = h;
    }
  }
}
}  // namespace

void InstallSystems(Engine& engine, const RunOptions& options) {
  // Order matters: input state is updated before the systems that read it.
  InputSystem::Of(engine);
  UiSystem::Of(engine);
  // Headless, the UI lays out on a screen of the asked size (phone shapes
  // are tried this way without a display); a window sets it from its own.
  int width = 0, height = 0;
  ScreenSizeOf(engine, options, width, height);
  if (width > 0) UiSystem::Of(engine).SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  PhysicsWorld::Of(engine);
  AudioSystem::Of(engine);
  AdMediationSdk::Of(engine);
  AnalyticsSdk::Of(engine);
  LocalNotificationService::Of(engine);
  // Last: it saves what the frame changed, after every other system ran.
  PreferenceSaver::Install(engine);
}

bool OpenWindow(Engine& engine, const RunOptions& options) {
  WindowOptions w;
  w.screenshotPath = options.screenshotFile;
  int width = 0, height = 0;
  ScreenSizeOf(engine, options, width, height);
  if (width > 0) {
    w.width = width;
    w.height = height;
  }
  w.dataDirectory = engine.prefs() && !engine.prefs()->Directory().empty() ? engine.prefs()->Directory()
                                                                           : PreferenceStore::DefaultDirectory();
  std::string error;
  if (!WindowSystem::Create(engine, w, error)) {
    Log::Info("no window (" + error + "): running headless");
    return false;
  }
  AudioSystem::UseDevice(engine);
  return true;
}

void CloseWindow(Engine& /*engine*/) {}

}  // namespace engine
