/*
 * Traces each notification request and forwards it to the installed binding, with a simulator
 * created on demand when there is none. Both ways to initialise end in the same DoInitialize and
 * differ only in the flag that asks for pending notifications to be cancelled.
 */
#include "platform/sdk/local_notifications.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/prefs/preference_store.h"
#include "platform/sdk/notification_simulator.h"

namespace engine {

void AppendSdkArg(SdkArgs& a, const LocalNotification& n) {
  // Skips building the JSON when the arguments are not active.
  if (!a.Active()) return;
  std::string json = "{\"title\":";
  Trace::AppendEscaped(json, n.title);
  json += ",\"text\":";
  Trace::AppendEscaped(json, n.text);
  json += ",\"delaySeconds\":";
  Trace::AppendNumber(json, n.delaySeconds);
  json += ",\"smallIcon\":";
  Trace::AppendEscaped(json, n.smallIcon);
  json += ",\"largeIcon\":";
  Trace::AppendEscaped(json, n.largeIcon);
  json += ",\"customData\":";
  Trace::AppendEscaped(json, n.customData);
  json += "}";
  a.Raw(json);
}

LocalNotificationService& LocalNotificationService::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<LocalNotificationService>()) return *s;
  // An empty directory stands for an engine without a preference store.
  std::string dir = engine.prefs() ? engine.prefs()->Directory() : std::string();
  return *engine.AddSystem(std::make_unique<NotificationSimulator>(dir));
}

void LocalNotificationService::Initialize() {
  SdkTrace::Call(kService, "Initialize", SdkArgs());
  DoInitialize(false);
}

void LocalNotificationService::InitializeCancellingPending() {
  SdkTrace::Call(kService, "InitializeCancellingPending", SdkArgs());
  DoInitialize(true);
}

int LocalNotificationService::Schedule(const LocalNotification& notification) {
  SdkArgs args;
  AppendSdkArg(args, notification);
  // Traced before scheduling, so the line holds the request but not the id that DoSchedule
  // returns.
  SdkTrace::Call(kService, "Schedule", args);
  return DoSchedule(notification);
}

}  // namespace engine
