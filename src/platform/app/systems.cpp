#include "platform/app/systems.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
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
}

bool OpenWindow(Engine& engine, const RunOptions& options) {
  WindowOptions w;
  w.screenshotPath = options.screenshotFile;
  // VOLANT_WINDOW=WxH opens the window at that size (phone shapes on a desktop, screenshots).
  if (const char* size = std::getenv("VOLANT_WINDOW")) {
    int width = 0, height = 0;
    char tail = 0;
    if (std::sscanf(size, "%dx%d%c", &width, &height, &tail) == 2 && width >= 64 && height >= 64 && width <= 8192 &&
        height <= 8192) {
      w.width = width;
      w.height = height;
    } else {
      Log::Warning(std::string("VOLANT_WINDOW must be WxH (64..8192), not '") + size + "'; using the default size");
    }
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
