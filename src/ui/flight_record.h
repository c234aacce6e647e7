// FlightRecord: what the player has done in the current flight, gathered for
// the in-flight display, the guidance and the level summary. One per level
// scene; it only watches (the course, the fuel model, the pickups, the bounds
// tracker, the revive and take-off events) and changes nothing of them.
//
// - Rings: the shown checkpoint of the active course and how many are taken;
//   the course counts as flown once its last checkpoint is taken.
// - Pickups: collections since the scene loaded, against the pickups under
//   the active level object when the course is first seen.
// - Time: real seconds while the game runs (time scale above 0), from
//   take-off until the course is flown or every pickup counted by the
//   level's GameProgressTracker is collected (that completion leaves the
//   level by itself); pauses and frozen panels do not count.
// - Bounds resets: each time the plane's bounds tracker counts the plane
//   outside every bound volume; revives: each granted revive.
// At the frame the course is flown the pass is stored (see LevelProgress),
// once, with `parTimes[level]` as the par time.
#pragma once

#include <vector>

#include "common/subscriptions.h"
#include "platform/core/component.h"
#include "ui/level_progress.h"
#include "ui/scene_lookup.h"

namespace engine {
template <typename T>
class TypeBuilder;
class GameObject;
}  // namespace engine

class LevelManger;
class GameManager;

namespace Volant {

class FuelController;
class LevelBroundsTracker;

class FlightRecord final : public engine::Behaviour {
 public:
  // Par time per level index, in seconds (scene data).
  std::vector<float> parTimes;

  int Level() const { return level_; }
  bool TookOff() const { return tookOff_; }
  bool CourseFlown() const { return courseFlown_; }
  // Every pickup the level's progress tracker counts has been collected.
  bool PickupsComplete() const { return pickupsComplete_; }
  int RingsPassed() const { return ringsPassed_; }
  int RingsTotal() const { return ringsTotal_; }
  // Index of the checkpoint shown now, -1 when none (before the level
  // object is shown, or once the course is flown).
  int ShownRing() const { return shownRing_; }
  int PickupsCollected() const { return pickupsCollected_; }
  int PickupsTotal() const { return pickupsTotal_; }
  float Elapsed() const { return elapsed_; }
  float Fuel() const { return fuel_; }
  int BoundsResets() const { return boundsResets_; }
  int Revives() const { return revives_; }
  float ParTime() const;
  // The stored outcome of the pass (valid once the course is flown).
  const StoredPass& Stored() const { return stored_; }
  PassResult Result() const;

  // The checkpoint objects of the active course: shown and the one after it
  // (nullptr when there is none).
  engine::GameObject* ShownRingObject() const;
  engine::GameObject* NextRingObject() const;

  static void Reflect(engine::TypeBuilder<FlightRecord>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void HandleTakeOff();
  void HandleCollect();
  void HandleRevive();
  void ReadCourse(LevelManger& course);
  engine::GameObject* RingObject(int index) const;

  engine::Ref<LevelManger> course_;
  SceneLookup<GameManager> gameManager_;
  SceneLookup<LevelManger> courseLookup_;
  SceneLookup<FuelController> fuelLookup_{true};
  SceneLookup<LevelBroundsTracker> boundsLookup_;
  int level_ = 0;
  bool tookOff_ = false;
  bool courseFlown_ = false;
  bool pickupsComplete_ = false;
  int ringsPassed_ = 0;
  int ringsTotal_ = 0;
  int shownRing_ = -1;
  int pickupsCollected_ = 0;
  int pickupsTotal_ = 0;
  float elapsed_ = 0;
  float fuel_ = 1;
  int boundsResets_ = 0;
  int revives_ = 0;
  bool wasInsideBounds_ = false;
  StoredPass stored_;
  Subscriptions _subscriptions;
};

}  // namespace Volant
