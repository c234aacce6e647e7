/*
 * Answers a yes-or-no presence question by running the full overlap query into a static buffer
 * that is emptied first and never handed out.
 */
#include "platform/physics/collider_presence.h"

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace engine {

bool AnyColliderOverlaps(const PhysicsWorld& world, Vector3 center, float radius, std::uint32_t layerMask) {
  if (layerMask == 0) return false;
  static std::vector<Collider*> found;
  found.clear();
  return world.OverlapSphere(center, radius, found, layerMask, QueryTriggers::Collide) > 0;
}

}  // namespace engine
