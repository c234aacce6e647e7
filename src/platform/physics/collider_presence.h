// Presence queries: whether anything at all stands in a region, for callers
// that only need a yes or no (a flock asking whether any collider other than
// its birds is near it before it asks bird by bird). The answer is exact: the
// same colliders OverlapSphere would return, without handing them out.
// Main thread only, like every query of the physics world.
#pragma once

#include <cstdint>

#include "platform/core/vector.h"

namespace engine {

class PhysicsWorld;

// Whether any collider (triggers included) on a layer of `layerMask`
// overlaps the sphere. Allocates nothing once its buffer has held the
// largest answer.
bool AnyColliderOverlaps(const PhysicsWorld& world, Vector3 center, float radius, std::uint32_t layerMask);

}  // namespace engine
