/*
 * Gathers the flight's figures from two sources: events raise the take-off flag and the pickup and
 * revive counts, while OnFrame polls the level number, course, fuel and bounds. ReadCourse turns
 * the course's checkpoint counter into ring progress and, on the first frame it finds the course
 * flown, stores the pass built by Result. The order within a frame matters: the level is read
 * before the course so that the par time fits, and the clock is advanced last.
 */
#include "ui/flight_record.h"

#include "game_flow/game_manager.h"
#include "game_flow/level_brounds_tracker.h"
#include "game_flow/level_manger.h"
#include "game_flow/take_off_publisher.h"
#include "outcome/fuel_controller.h"
#include "outcome/game_progress_tracker.h"
#include "outcome/pickup_sphere.h"
#include "outcome/revive_permission_provider.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

// Paired with the Clear in OnDisabled, so enabling again does not count an event twice. Events
// raised while disabled are missed; the counts so far are kept.
void FlightRecord::OnEnabled() {
  _subscriptions.Add(TakeOffPublisher::OnTakeOffEvent, SimpleAction::Of<&FlightRecord::HandleTakeOff>(this));
  _subscriptions.Add(PickupSphere::OnCollectEvent, SimpleAction::Of<&FlightRecord::HandleCollect>(this));
  _subscriptions.Add(RevivePermissionProvider::OnReviveGranted, SimpleAction::Of<&FlightRecord::HandleRevive>(this));
}

void FlightRecord::OnDisabled() {
  _subscriptions.Clear();
}

void FlightRecord::HandleTakeOff() {
  tookOff_ = true;
}
void FlightRecord::HandleCollect() {
  ++pickupsCollected_;
}
void FlightRecord::HandleRevive() {
  ++revives_;
}

float FlightRecord::ParTime() const {
  // A missing par time is given as 0: with five entries, levels 0 to 4 have one and level 5 does
  // not.
  if (level_ < 0 || level_ >= static_cast<int>(parTimes.size())) return 0;
  return parTimes[static_cast<std::size_t>(level_)];
}

PassResult FlightRecord::Result() const {
  PassResult r;
  r.level = level_;
  r.seconds = elapsed_;
  r.parSeconds = ParTime();
  r.revives = revives_;
  r.boundsResets = boundsResets_;
  return r;
}

engine::GameObject* FlightRecord::RingObject(int index) const {
  if (!course_) return nullptr;
  engine::Transform* parent = course_->CheckPointParent();
  if (!parent || index < 0 || index >= parent->ChildCount()) return nullptr;
  return &parent->Child(index)->gameObject();
}

engine::GameObject* FlightRecord::ShownRingObject() const {
  return RingObject(shownRing_);
}

// The test for a negative index is needed because -1 + 1 would name checkpoint 0 as the next one.
engine::GameObject* FlightRecord::NextRingObject() const {
  return shownRing_ < 0 ? nullptr : RingObject(shownRing_ + 1);
}

void FlightRecord::ReadCourse(LevelManger& course) {
  if (course_.Get() != &course) {
    course_ = &course;
    std::vector<PickupSphere*> pickups;
    course.gameObject().GetComponentsInChildren(pickups);
    pickupsTotal_ = static_cast<int>(pickups.size());
  }
  // A level without pickups must not pass 0 >= 0 as complete, which would stop the clock. This is
  // read even before the course has started.
  if (auto* tracker = course.GetComponent<GameProgressTracker>())
    pickupsComplete_ = tracker->PickupsTotal() > 0 && tracker->PickupsCollected() >= tracker->PickupsTotal();
  if (!course.HasStarted() || !course.CheckPointParent()) return;
  ringsTotal_ = course.totalCheckpoints;
  // The counter stands one past the shown index. With 8 rings, counter 3 means index 2 shown and 2
  // passed; counter 8 means index 7 and 7 passed while that ring is active, then -1 and 8 once it
  // is inactive.
  const int shown = course.currenCheckPoin - 1;
  engine::GameObject* ring = RingObject(shown);
  // The course leaves its counter on the last checkpoint when it is taken and
  // hides it: a shown index whose checkpoint is inactive means the course is flown.
  const bool flown = ringsTotal_ > 0 && course.currenCheckPoin >= ringsTotal_ && ring && !ring->activeSelf();
  shownRing_ = flown ? -1 : shown;
  ringsPassed_ = flown ? ringsTotal_ : std::max(0, shown);
  // ReadCourse runs before the clock step, so the stored time excludes the current frame, and
  // elapsed_ stays at that value once the flag is set.
  if (flown && !courseFlown_) {
    courseFlown_ = true;
    if (engine::PreferenceStore* prefs = engine().prefs()) {
      stored_ = LevelProgress::Record(*prefs, Result());
    } else {
      stored_.stars = LevelProgress::StarsOf(Result());
    }
    engine::Log::Info("VOLANT: course flown in " + LevelProgress::FormatTime(elapsed_) + ", stars " +
                      std::to_string(stored_.stars));
  }
}

void FlightRecord::OnFrame() {
  engine::Engine& e = engine();
  if (GameManager* gm = gameManager_.Get(e)) level_ = gm->level;
  if (LevelManger* course = courseLookup_.Get(e)) ReadCourse(*course);
  if (FuelController* fuel = fuelLookup_.Get(e)) fuel_ = fuel->fuelAmount();
  if (LevelBroundsTracker* bounds = boundsLookup_.Get(e)) {
    // Only a change from inside to outside counts: sensor counts 2, 1, 0, 0 add one reset.
    // Starting outside adds none, as the flag begins false.
    const bool inside = bounds->CurrentSensorsCount() > 0;
    if (wasInsideBounds_ && !inside) ++boundsResets_;
    wasInsideBounds_ = inside;
  }
  // The time scale only gates the clock: at half speed a frame of 0.02 real seconds still adds
  // 0.02.
  if (tookOff_ && !courseFlown_ && !pickupsComplete_ && e.time().TimeScale() > 0)
    elapsed_ += e.time().UnscaledDeltaTime();
}

void FlightRecord::Reflect(engine::TypeBuilder<FlightRecord>& t) {
  t.Field("parTimes", &FlightRecord::parTimes)
      .ReadOnly("level", [](const FlightRecord& r) { return r.level_; })
      .ReadOnly("tookOff", [](const FlightRecord& r) { return r.tookOff_; })
      .ReadOnly("courseFlown", [](const FlightRecord& r) { return r.courseFlown_; })
      .ReadOnly("pickupsComplete", [](const FlightRecord& r) { return r.pickupsComplete_; })
      .ReadOnly("ringsPassed", [](const FlightRecord& r) { return r.ringsPassed_; })
      .ReadOnly("ringsTotal", [](const FlightRecord& r) { return r.ringsTotal_; })
      .ReadOnly("shownRing", [](const FlightRecord& r) { return r.shownRing_; })
      .ReadOnly("pickupsCollected", [](const FlightRecord& r) { return r.pickupsCollected_; })
      .ReadOnly("pickupsTotal", [](const FlightRecord& r) { return r.pickupsTotal_; })
      .ReadOnly("elapsed", [](const FlightRecord& r) { return r.elapsed_; })
      .ReadOnly("fuel", [](const FlightRecord& r) { return r.fuel_; })
      .ReadOnly("boundsResets", [](const FlightRecord& r) { return r.boundsResets_; })
      .ReadOnly("revives", [](const FlightRecord& r) { return r.revives_; })
      .ReadOnly("stars", [](const FlightRecord& r) { return r.stored_.stars; });
}

}  // namespace Volant
