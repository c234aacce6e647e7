// LocalNotificationService: the device's local-notification service as the
// game sees it — initialisation and scheduling of notifications shown after
// a delay, even when the game is not running.
//
// Initialize prepares the service (channels, permissions). Its variant
// InitializeCancellingPending also withdraws every notification of the app
// that is still pending, for a player who came back before it was due.
// Every call is traced as an "sdk" line (service "notifications"). Main
// thread only. The engine's binding is reached with Of(engine); without an
// installed one it is the local simulator (notification_simulator.h).
#pragma once

#include <string>

#include "platform/core/engine_system.h"
#include "platform/sdk/sdk_trace.h"

namespace engine {

class Engine;

struct LocalNotification {
  std::string title;
  std::string text;
  double delaySeconds = 0;  // from the moment of scheduling
  std::string smallIcon;    // icon names of the app's notification assets
  std::string largeIcon;
  std::string customData;  // handed back when the app is opened from it
};
void AppendSdkArg(SdkArgs& a, const LocalNotification& n);

class LocalNotificationService : public EngineSystem {
 public:
  static constexpr const char* kService = "notifications";

  static LocalNotificationService& Of(Engine& engine);

  void Initialize();
  void InitializeCancellingPending();
  // Returns the notification's id (positive), or 0 when it was refused.
  int Schedule(const LocalNotification& notification);

 protected:
  virtual void DoInitialize(bool cancelPending) = 0;
  virtual int DoSchedule(const LocalNotification& notification) = 0;
};

}  // namespace engine
