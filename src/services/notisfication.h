// Notisfication: asks the local-notification service for a reminder five
// hours after the player leaves the app.
// The spelling "Notisfication" is part of the scene format: scene files name the type so.
//
// - First start: initialise the service.
// - Each loss of focus: schedule one reminder (the build's display title,
//   "Come Fly in the air get relaxed.", 5 h from now, small icon "icon", large
//   icon and custom data empty).
// - Each regain of focus: initialise the service again, cancelling the
//   reminders still pending, so a player who came back is not reminded of a
//   session they already returned from.
// No state of its own. Host it on an object that lives for the whole run.
// Main thread only.
#pragma once

#include "platform/core/component.h"

namespace engine {
class LocalNotificationService;
struct LocalNotification;
template <typename T>
class TypeBuilder;
}  // namespace engine

class Notisfication : public engine::Behaviour {
 public:
  static constexpr const char* kText = "Come Fly in the air get relaxed.";
  static constexpr double kDelaySeconds = 5 * 60 * 60;
  static constexpr const char* kIcon = "icon";

  // The reminder asked for on a loss of focus.
  static engine::LocalNotification Reminder();

  static void Reflect(engine::TypeBuilder<Notisfication>& t);

 protected:
  void OnLoaded() override;
  void OnStarted() override;
  void OnFocusChanged(bool focused) override;

 private:
  engine::LocalNotificationService* service_ = nullptr;
};
