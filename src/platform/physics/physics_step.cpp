// Stepping: what moves the simulation by one fixed step, in the order
// PhysicsWorld::PhysicsStep calls it (see physics_world.h).
#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/wheel_collider.h"

namespace engine {

// Static colliders and triggers moved by code (or, with `bodyTriggersOnly`,
// triggers carried by bodies) take their transforms' poses.
void PhysicsWorld::Impl::FollowTransforms(bool bodyTriggersOnly) {
  for (ColliderProxy* p : placed) {
    if (bodyTriggersOnly && !p->collider->state_.attached) continue;
    const Transform& t = p->collider->transform();
    if (t.Version() == p->version) continue;
    p->object->setWorldTransform(ColliderPose(*p->collider) * p->shapeOffset);
    world.updateSingleAabb(p->object.get());
    p->version = t.Version();
  }
}

// A dynamic body whose transform was moved by code jumps there, keeping
// its velocities.
void PhysicsWorld::Impl::TeleportIfMoved(BodyProxy& b) {
  const Transform& t = b.rb->transform();
  if (b.kinematic || t.Version() == b.version) return;
  btRigidBody& body = *b.body;
  body.setWorldTransform(PoseOf(t) * b.centerOfMass);
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.activate(true);
  if (b.inWorld) world.updateSingleAabb(&body);
  b.version = t.Version();
}

// Wheels share their body's mass between them for the stability caps.
void PhysicsWorld::Impl::SimulateWheels(PhysicsWorld& owner, float dt) {
  for (auto& b : bodies) b->wheels = 0;
  wheelBodies.clear();
  for (WheelCollider* w : wheels) {
    BodyProxy* b = w->IsActiveAndEnabled() ? FindBody(w->transform()) : nullptr;
    if (!b || b->kinematic) {
      w->Lift();
      continue;
    }
    ++b->wheels;
    wheelBodies.emplace_back(w, b);
  }
  for (auto& [w, b] : wheelBodies) w->Simulate(owner, *b->rb, b->rb->mass() / static_cast<float>(b->wheels), dt);
}

void PhysicsWorld::Impl::Push(const Vector3& gravity, float dt) {
  for (auto& bp : bodies) {
    BodyProxy& b = *bp;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const Transform& t = rb.transform();
    if (b.kinematic) {
      // A kinematic body's move is its motion over the step: swept from
      // where it was, and the solver derives its velocity from it.
      for (ColliderProxy* part : b.parts)
        part->sweepFrom = body.getWorldTransform() * b.compound->getChildTransform(part->child);
      if (t.Version() != b.version) body.setWorldTransform(PoseOf(t) * b.centerOfMass);
      b.version = t.Version();
      b.stepVelocity = rb.state_.velocity;
      rb.state_.force = rb.state_.torque = Vector3{};
      continue;
    }
    TeleportIfMoved(b);
    if (rb.state_.wake) body.activate(true);
    rb.state_.wake = false;
    rb.state_.velocity = rb.state_.velocity / (1.0f + rb.drag() * dt);
    rb.state_.angularVelocity = rb.state_.angularVelocity / (1.0f + rb.angularDrag() * dt);
    body.setLinearVelocity(ToBt(rb.state_.velocity));
    body.setAngularVelocity(ToBt(rb.state_.angularVelocity));
    body.setGravity(rb.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    body.applyCentralForce(ToBt(rb.state_.force));
    body.applyTorque(ToBt(rb.state_.torque));
    rb.state_.force = rb.state_.torque = Vector3{};
    b.stepVelocity = rb.state_.velocity;
    for (ColliderProxy* part : b.parts)
      part->sweepFrom = body.getWorldTransform() * b.compound->getChildTransform(part->child);
  }
}

void PhysicsWorld::Impl::Pull() {
  for (auto& bp : bodies) {
    BodyProxy& b = *bp;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    rb.state_.velocity = FromBt(body.getLinearVelocity());
    rb.state_.angularVelocity = FromBt(body.getAngularVelocity());
    rb.state_.sleeping = !body.isActive();
    if (b.kinematic) continue;
    btTransform pose = body.getWorldTransform() * b.centerOfMass.inverse();
    Transform& t = rb.transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b.version = t.Version();
  }
}

}  // namespace engine
