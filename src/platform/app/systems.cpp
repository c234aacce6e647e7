#include "platform/app/systems.h"

#include "platform/app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/preference_saver.h"
#include "platform/prefs/preference_store.h"
#include "platform/window/window_system.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/local_notifications.h"
#include "platform/ui/ui_system.h"

namespace engine {

void InstallSystems(Engine& engine, const RunOptions& /*options*/) {
  // Order matters: input state is updated before the systems that read it.
  InputSystem::Of(engine);
  UiSystem::Of(engine);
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
