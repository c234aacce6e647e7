#include "platform/physics/collider_presence.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace engine {

std::uint32_t PhysicsWorld::ColliderLayers() const {
  std::uint32_t layers = 0;
  for (const auto& p : impl_->colliders) {
    const int layer = p->collider->gameObject().layer();
    if (layer >= 0 && layer < 32) layers |= 1u << layer;
  }
  return layers;
}

bool AnyColliderOverlaps(const PhysicsWorld& world, Vector3 center, float radius, std::uint32_t layerMask) {
  if ((layerMask & world.ColliderLayers()) == 0) return false;
  static std::vector<Collider*> found;
  found.clear();
  return world.OverlapSphere(center, radius, found, layerMask, QueryTriggers::Collide) > 0;
}

}  // namespace engine
