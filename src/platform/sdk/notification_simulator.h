// NotificationSimulator: a local stand-in for the device's notification
// service. Pending notifications are kept in notifications.json in the
// per-user data directory (memory only when the directory is empty), so they
// outlive the run that scheduled them, as on a device:
//   {"nextId": 3, "pending": [{"id": 2, "title": "…", "text": "…",
//     "fireAt": 1766466000, "smallIcon": "icon", "largeIcon": "", "customData": ""}]}
// "fireAt" is wall-clock time in seconds. A notification that comes due is
// "shown" as an information log line and leaves the file; this happens at
// initialisation (for those that fell due while the game was closed) and at
// the start of any frame while it runs.
//
// Every schedule is logged. The file is replaced atomically on each change;
// a corrupt file is moved aside (notifications.json.corrupt) with a warning.
// Schedules before initialisation and delays that are negative or not finite
// are refused with a warning.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/local_notifications.h"

namespace engine {

class NotificationSimulator : public LocalNotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";
  // Wall-clock seconds; the system clock unless a test sets its own.
  using WallClock = std::function<double()>;

  struct Pending {
    int id = 0;
    LocalNotification notification;
    double fireAt = 0;
  };

  explicit NotificationSimulator(std::string directory, WallClock clock = {});

  bool IsInitialized() const { return initialized_; }
  const std::vector<Pending>& PendingNotifications() const { return pending_; }
  // Notifications shown since this simulator was made.
  const std::vector<Pending>& Shown() const { return shown_; }
  const std::string& FilePath() const { return path_; }

  void FrameBegin() override;

 protected:
  void DoInitialize(bool cancelPending) override;
  int DoSchedule(const LocalNotification& notification) override;

 private:
  void Load();
  void Save();
  void ShowDue();

  std::string path_;
  WallClock clock_;
  bool initialized_ = false;
  int nextId_ = 1;
  std::vector<Pending> pending_;
  std::vector<Pending> shown_;
};

}  // namespace engine
