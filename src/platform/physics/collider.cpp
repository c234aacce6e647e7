/*
 * Ties a collider's place in the physics world to its enabled state: enabling attaches it,
 * disabling detaches it, and Refresh does both in turn to rebuild it.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void Collider::OnEnabled() {
  PhysicsWorld::Of(engine()).Attach(*this);
}

void Collider::OnDisabled() {
  // Looks the world up without Of, so a missing world simply means there is nothing to leave.
  if (auto* world = engine().GetSystem<PhysicsWorld>()) world->Detach(*this);
}

void Collider::Refresh() {
  if (!IsActiveAndEnabled()) return;
  PhysicsWorld& world = PhysicsWorld::Of(engine());
  world.Detach(*this);
  world.Attach(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger);
  t.Field("center", &Collider::center);
}

}  // namespace engine
