// BoidUnit: one bird of a flock. Each frame (scaled time) it
//   1. finds every collider on its master's `searchLayer` layers that
//      overlaps the sphere of `neighborDistance` around it (one physics query;
//      its own collider is among them),
//   2. sums separation from, alignment with and cohesion towards those
//      neighbours, the master counting as one more neighbour for alignment
//      (its forward) and cohesion (its position),
//   3. turns a fraction 1 - e^(-rotationCoefficient·dt) of the way towards
//      the desired heading, and
//   4. flies forward at `speed` varied by Perlin noise.
// At time scale 0 the unit keeps its pose. The unit keeps no state between
// frames besides its transform, and allocates nothing per frame. A unit
// without a live master stands still.
//
// Cases the flock rules leave open are settled here: a neighbour at the very
// same point adds no separation (it has no direction), and a unit whose
// query finds nothing at all (its collider missing or off the searched
// layers) steers as if alone.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace Volant {

class BoidMaster;

class BoidUnit : public engine::Behaviour {
 public:
  engine::Ref<BoidMaster> master;

  static void Reflect(engine::TypeBuilder<BoidUnit>& t);

 protected:
  void OnFrame() override;

 private:
  // Points away from `target` with length clamp(1 - L / neighborDistance, 0, 1).
  engine::Vector3 GetSeparationVector(const engine::Transform& target) const;
};

}  // namespace Volant
