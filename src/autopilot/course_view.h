// CourseView: what the autopilot's pilot can see of a level scene — the
// plane and how it flies, the checkpoint that is shown, the pickups still
// floating, the fuel gauge's amount — read from the scene each frame and
// never written. All references are weak: a scene load may take any of
// these away between two frames. What has to be searched for (the game
// controller, the course of the level shown, its pickups) is found once and
// kept; while it is missing the search is repeated at most four times a
// second of real time, so a frame costs no walk over the whole scene.
#pragma once

#include <vector>

#include "autopilot/flight_director.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {
class Engine;
class GameObject;
class Rigidbody;
}  // namespace engine
namespace Aeroplane {
class AeroplaneController;
}
class GameManager;
class LevelManger;
namespace Volant {
class GameProgressTracker;
class PickupSphere;
}  // namespace Volant

namespace Volant::autopilot {

// A place to fly through: a trigger volume's centre and roughly how wide it is.
struct FlyThrough {
  engine::Ref<engine::GameObject> object;
  engine::Vector3 centre;
  float radius = 0;
};

struct CourseProgress {
  int shown = -1;  // index of the shown checkpoint in the course, -1 when none
  int total = 0;   // checkpoints in the course
  FlyThrough checkpoint;
};

class CourseView {
 public:
  explicit CourseView(engine::Engine& engine) : engine_(engine) {}

  // The level scene's game controller; nullptr outside a level scene.
  GameManager* Game();
  // Drops everything found (the scene is going).
  void Forget();

  // The plane is the object of the scene's pilot input. False when the
  // scene has none.
  bool FindPlane();
  engine::GameObject* Plane() const { return plane_.Get(); }
  // Whether the player has the plane now (the pilot input is running).
  bool PlayerHasControl() const;
  // The plane as the director needs it; clearance is measured by ray casts
  // that skip the plane's own body, triggers and birds.
  PlaneState ReadPlane() const;
  // Distance from `from` to the first solid thing on the straight line to
  // `to` (the plane, triggers and birds skipped), or a large value.
  float Clearance(engine::Vector3 from, engine::Vector3 to) const;

  // The level being played: its course and the checkpoint shown now.
  CourseProgress Course();
  // Pickups still to be collected, on active objects.
  void Pickups(std::vector<FlyThrough>& out);
  // Whether one more pickup would complete the level through the pickup
  // counter (which loads the next scene instead of passing the course).
  bool NextPickupEndsLevel();
  // Collected so far, out of every pickup there was when the level was shown.
  void PickupCounts(int& collected, int& total);
  // Fraction of a tank left; negative when the scene has no fuel model.
  float Fuel() const;

 private:
  bool SearchDue();
  // The course of the level shown, found again when it changes; its pickups
  // and pickup counter with it.
  LevelManger* FindCourse();

  engine::Engine& engine_;
  double lastSearch_ = -1e9;
  engine::Ref<GameManager> game_;
  engine::Ref<LevelManger> course_;
  std::vector<engine::Ref<PickupSphere>> pickups_;
  engine::Ref<GameProgressTracker> tracker_;
  engine::Ref<engine::GameObject> plane_;
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<Aeroplane::AeroplaneController> model_;
};

}  // namespace Volant::autopilot
