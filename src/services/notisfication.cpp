#include "services/notisfication.h"

#include "platform/core/engine.h"
#include "platform/scene_io/build_settings.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/local_notifications.h"

engine::LocalNotification Notisfication::Reminder() {
  engine::LocalNotification n;
  n.title = engine::BuildSettings::GetString("displayTitle");
  n.text = kText;
  n.delaySeconds = kDelaySeconds;
  n.smallIcon = kIcon;
  return n;
}

// The service is looked up at load, outside any system's frame step, since
// focus changes arrive from inside one.
void Notisfication::OnLoaded() {
  service_ = &engine::LocalNotificationService::Of(engine());
}

void Notisfication::OnStarted() {
  service_->Initialize();
}

void Notisfication::OnFocusChanged(bool focused) {
  if (focused)
    service_->InitializeCancellingPending();
  else
    service_->Schedule(Reminder());
}

void Notisfication::Reflect(engine::TypeBuilder<Notisfication>& /*t*/) {}
