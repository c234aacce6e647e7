/*
 * Holds scheduled notifications in memory, mirrors them to a JSON file and logs each one once its
 * time has come. The constructor loads the file, and until DoInitialize has run DoSchedule refuses
 * and FrameBegin does nothing. After that FrameBegin looks for due entries through ShowDue, which
 * moves them from pending_ to shown_. Code that changes pending_ after loading calls Save next, so
 * the file follows the list.
 */
#include "platform/sdk/notification_simulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/value.h"
#include "platform/sdk/sdk_files.h"

namespace engine {

namespace {

double SystemSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string Describe(const LocalNotification& n) {
  return "\"" + n.title + "\" — \"" + n.text + "\"";
}

// "5 h 0 min 0 s"
std::string Delay(double seconds) {
  // Rounding comes before the split so the parts carry: 3599.6 becomes 3600 and reads "1 h 0 min 0
  // s".
  long long s = std::llround(seconds);
  return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min " + std::to_string(s % 60) + " s";
}

// A member that is absent or not a string reads as empty, so a missing text or icon does not cost
// the whole entry.
std::string StringMember(const Value& o, const char* key) {
  const Value* v = o.Find(key);
  return v && v->IsString() ? v->AsString() : std::string();
}

}  // namespace

// Calling an empty std::function throws, so the default argument is swapped for the system clock
// here and later clock_() calls need no check.
NotificationSimulator::NotificationSimulator(std::string directory, WallClock clock)
    : path_(DataFilePath(directory, kFileName)), clock_(clock ? std::move(clock) : WallClock(SystemSeconds)) {
  Load();
}

void NotificationSimulator::Load() {
  if (path_.empty()) return;
  std::string text;
  if (!ReadWholeFile(path_, text)) return;  // nothing pending yet
  Value root;
  std::string error;
  const Value* list = nullptr;
  if (ParseJson(text, path_, root, error)) {
    list = root.Find("pending");
    if (!list || !list->IsArray()) error = path_ + ": no \"pending\" list";
  }
  // Reached both for text that does not parse and for valid JSON without a "pending" array. The
  // rename takes the bad text out of the way of the next Save, which would replace it.
  if (!error.empty()) {
    std::string aside = path_ + ".corrupt";
    std::rename(path_.c_str(), aside.c_str());
    Log::Warning("notification simulator: " + error + "; moved aside to " + aside + ", starting with none pending");
    return;
  }
  for (const Value& item : list->Items()) {
    const Value* id = item.Find("id");
    const Value* fireAt = item.Find("fireAt");
    // A malformed entry is skipped alone and the rest still load; it disappears from the file at
    // the next Save.
    if (!item.IsObject() || !id || !id->IsInteger() || !fireAt || !fireAt->IsNumber()) continue;
    Pending p;
    p.id = static_cast<int>(id->AsNumber());
    p.fireAt = fireAt->AsNumber();
    p.notification.title = StringMember(item, "title");
    p.notification.text = StringMember(item, "text");
    p.notification.smallIcon = StringMember(item, "smallIcon");
    p.notification.largeIcon = StringMember(item, "largeIcon");
    p.notification.customData = StringMember(item, "customData");
    pending_.push_back(std::move(p));
    // Keeps the counter above each loaded id: ids 2 and 5 give at least 6, even when the file's
    // own "nextId" is missing or lower.
    nextId_ = std::max(nextId_, pending_.back().id + 1);
  }
  // Shown notifications leave the list, so the stored counter can be ahead of the pending ids.
  // With "nextId" 7 and only id 2 pending, the next id is 7 and earlier ones are not reused.
  if (const Value* next = root.Find("nextId"); next && next->IsInteger())
    nextId_ = std::max(nextId_, static_cast<int>(next->AsNumber()));
}

void NotificationSimulator::Save() {
  if (path_.empty()) return;
  Value list = Value::MakeArray();
  for (const Pending& p : pending_) {
    list.Push(Value::MakeObject({{"id", Value(p.id)},
                                 {"title", Value(p.notification.title)},
                                 {"text", Value(p.notification.text)},
                                 {"fireAt", Value(p.fireAt)},
                                 {"smallIcon", Value(p.notification.smallIcon)},
                                 {"largeIcon", Value(p.notification.largeIcon)},
                                 {"customData", Value(p.notification.customData)}}));
  }
  Value root = Value::MakeObject({{"nextId", Value(nextId_)}, {"pending", std::move(list)}});
  std::string error;
  // A failed write only warns. The entries stay in memory, and the next Save writes the full list
  // again.
  if (!WriteFileAtomically(path_, root.ToJson() + "\n", error))
    Log::Warning("notification simulator: cannot keep pending notifications (" + error + ")");
}

void NotificationSimulator::ShowDue() {
  const double now = clock_();
  // Without this early return each frame with something pending would rewrite the file.
  if (std::none_of(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.fireAt <= now; })) return;
  // Waiting entries move to the front and due ones to the back, each group keeping its order. At
  // now = 100, fire times 90, 200, 100 become 200, 90, 100 and `due` points at 90.
  auto due =
      std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.fireAt > now; });
  for (auto it = due; it != pending_.end(); ++it) {
    Log::Info("notification shown: " + Describe(it->notification));
    shown_.push_back(*it);
  }
  pending_.erase(due, pending_.end());
  Save();
}

// Due notifications are shown before the cancellation, so cancelPending drops only those whose
// time is still to come.
void NotificationSimulator::DoInitialize(bool cancelPending) {
  initialized_ = true;
  ShowDue();
  if (cancelPending && !pending_.empty()) {
    Log::Info("notifications: cancelled " + std::to_string(pending_.size()) + " pending");
    pending_.clear();
    Save();
  }
}

int NotificationSimulator::DoSchedule(const LocalNotification& notification) {
  if (!initialized_) {
    Log::Warning("notification simulator: scheduled before Initialize; refused");
    return 0;
  }
  // NaN compares false with everything, so the test for a negative delay would let it through;
  // isfinite stops it.
  if (!std::isfinite(notification.delaySeconds) || notification.delaySeconds < 0) {
    Log::Warning("notification simulator: the delay must be 0 s or more; refused");
    return 0;
  }
  // The id is taken after both checks, so a refusal uses none up. The counter starts at 1, which
  // leaves 0 to mean refused. Storing an absolute time lets the delay run on while the program is
  // closed.
  Pending p{nextId_++, notification, clock_() + notification.delaySeconds};
  Log::Info("notification scheduled in " + Delay(notification.delaySeconds) + ": " + Describe(notification));
  pending_.push_back(std::move(p));
  Save();
  return pending_.back().id;
}

void NotificationSimulator::FrameBegin() {
  if (!initialized_ || pending_.empty()) return;
  ShowDue();
}

}  // namespace engine
