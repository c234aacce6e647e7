// CourseView: what the autopilot's pilot can see of a level scene — the
// plane and how it flies, the checkpoint that is shown, the pickups still
// floating, the fuel gauge's amount — read from the scene each frame and
// never written. All references are weak: a scene load may take any of
// these away between two frames.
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
  CourseProgress Course() const;
  // Pickups still to be collected, on active objects.
  void Pickups(std::vector<FlyThrough>& out) const;
  // Whether one more pickup would complete the level through the pickup
  // counter (which loads the next scene instead of passing the course).
  bool NextPickupEndsLevel() const;
  // Collected so far in this scene, out of every pickup of the shown level.
  void PickupCounts(int& collected, int& total) const;
  // Fraction of a tank left; negative when the scene has no fuel model.
  float Fuel() const;

 private:
  engine::Engine& engine_;
  engine::Ref<engine::GameObject> plane_;
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<Aeroplane::AeroplaneController> model_;
};

}  // namespace Volant::autopilot
