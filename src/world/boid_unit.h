// BoidUnit: one bird of a flock. Each frame (scaled time) it
//   1. finds its neighbours: every flock unit (see FlockSpace) and every
//      other collider (through the physics world) on its master's
//      `searchLayer` layers whose volume overlaps the sphere of
//      `neighborDistance` around it; its own volume is among them. Other
//      units are read as they stood when the frame's first unit searched, so
//      the flock does not depend on the order in which units are stepped;
//      other colliders are read where they are,
//   2. sums separation from, alignment with and cohesion towards those
//      neighbours, the master counting as one more neighbour for alignment
//      (its forward) and cohesion (its position),
//   3. turns a fraction 1 - e^(-rotationCoefficient·dt) of the way towards
//      the desired heading (where alignment and cohesion cancel, as ahead of
//      the master on its forward axis, towards the cohesion alone, so that
//      no unit leaves its flock for good), and
//   4. flies forward at `speed` varied by Perlin noise.
// The units of all flocks take this step together, at the frame step of the
// first of them (see FlockSpace::StepUnits). At time scale 0 the unit keeps
// its pose. The unit keeps no state between
// frames besides its transform, and allocates nothing per frame. A unit
// without a live master stands still.
//
// While it flies, the unit's volume in the flock is the collider on its own
// object, which it keeps out of the physics world (see FlockSpace); the
// collider is handed back when the unit is disabled.
//
// Cases the flock rules leave open are settled here: a neighbour at the very
// same point adds no separation (it has no direction), and a unit whose
// search finds nothing at all (no collider of its own, or one off the
// searched layers) steers as if alone.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Collider;
class Transform;
}  // namespace engine

namespace Volant {

class BoidMaster;
class FlockSpace;

class BoidUnit : public engine::Behaviour {
 public:
  engine::Ref<BoidMaster> master;

  static void Reflect(engine::TypeBuilder<BoidUnit>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  friend class FlockSpace;

  // Points away from `target` with length clamp(1 - L / neighborDistance, 0, 1).
  engine::Vector3 GetSeparationVector(const engine::Transform& target) const;

  FlockSpace* _space = nullptr;
  int _flockSlot = -1;
  std::vector<engine::Ref<engine::Collider>> _parkedColliders;
};

}  // namespace Volant
