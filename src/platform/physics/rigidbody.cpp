/*
 * Holds a body's settings and gathers the pushes given to it between steps. Velocity writes and
 * forces only change state_ and raise its wake flag, for the physics world to pick up. Mass,
 * kinematic mode, centre of mass and the sleeping permission go through Rebuild as well, so that a
 * body already simulated takes them on, while drag is just stored. The pose is not kept here: it
 * is read from and written to the object's transform.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
// The finite test is needed because infinity would pass the comparison; NaN and infinity both
// become 0, like negatives.
float NonNegative(float v) {
  return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
}  // namespace

void Rigidbody::OnEnabled() {
  PhysicsWorld::Of(engine()).Attach(*this);
}

void Rigidbody::OnDisabled() {
  if (auto* world = engine().GetSystem<PhysicsWorld>()) world->Detach(*this);
}

void Rigidbody::Rebuild() {
  // Outside the simulation there is nothing to rebuild; the new setting just waits in its field.
  if (state_.proxy)
    if (auto* world = engine().GetSystem<PhysicsWorld>()) world->Rebuild(*this);
}

void Rigidbody::SetMass(float kg) {
  // NaN and infinity fail the test too and become 1e-7, so mass_ stays finite and above zero and
  // EffectiveMass can divide by it.
  mass_ = std::isfinite(kg) && kg > 1e-7f ? kg : 1e-7f;
  Rebuild();
}

void Rigidbody::SetDrag(float d) {
  drag_ = NonNegative(d);
}
void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = NonNegative(d);
}

void Rigidbody::SetIsKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  Rebuild();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  centerOfMass_ = local;
  Rebuild();
}

void Rigidbody::SetSleepingAllowed(bool on) {
  if (on == sleepingAllowed_) return;
  sleepingAllowed_ = on;
  Rebuild();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  return t.Position() + t.Rotation() * centerOfMass_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  state_.velocity = v;
  state_.wake = true;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  state_.angularVelocity = w;
  state_.wake = true;
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  // A body at rest but spinning at 2 rad/s about z gives a point 1 m along x from the centre the
  // velocity (0, 2, 0).
  return state_.velocity + Cross(state_.angularVelocity, worldPoint - worldCenterOfMass());
}

float Rigidbody::EffectiveMass(Vector3 worldPoint, Vector3 direction) const {
  Vector3 n = direction.Normalized();
  // The angular part in the body's axes, where the inertia is diagonal.
  Vector3 arm = transform().Rotation().Inverse() * Cross(worldPoint - worldCenterOfMass(), n);
  // An axis without inertia adds nothing, as if the body could not turn about it, instead of
  // dividing by zero.
  auto inv = [](float i) { return i > 0.0f ? 1.0f / i : 0.0f; };
  float angular = arm.x * arm.x * inv(state_.inertia.x) + arm.y * arm.y * inv(state_.inertia.y) +
                  arm.z * arm.z * inv(state_.inertia.z);
  // With mass 2, unit inertia and an arm of length 1 this is 1 / (0.5 + 1), about 0.67 kg; for a
  // push through the centre the arm is zero and the full 2 kg remain.
  return 1.0f / (1.0f / mass_ + angular);
}

Vector3 Rigidbody::position() const {
  return transform().Position();
}
void Rigidbody::SetPosition(Vector3 world) {
  transform().SetPosition(world);
}
Quaternion Rigidbody::rotation() const {
  return transform().Rotation();
}
void Rigidbody::SetRotation(Quaternion world) {
  transform().SetRotation(world);
}

void Rigidbody::AddForce(Vector3 force) {
  state_.force += force;
  state_.wake = true;
}

void Rigidbody::AddTorque(Vector3 torque) {
  state_.torque += torque;
  state_.wake = true;
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition) {
  state_.force += force;
  state_.torque += Cross(worldPosition - worldCenterOfMass(), force);
  state_.wake = true;
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  // A mass of 0 or less is a scene error, not a value to round up quietly.
  t.Property<float>(
      "mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, float v) { r.SetMass(v); },
      [](float v) { return v > 0 ? std::string() : "the mass must be greater than 0, got " + std::to_string(v); });
  // Drag has no check of its own: a negative value is turned into 0 by the setter.
  t.Property<float>(
      "drag", [](const Rigidbody& r) { return r.drag(); }, [](Rigidbody& r, float v) { r.SetDrag(v); });
  t.Property<float>(
      "angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
      [](Rigidbody& r, float v) { r.SetAngularDrag(v); });
  t.Property<bool>(
      "useGravity", [](const Rigidbody& r) { return r.useGravity(); },
      [](Rigidbody& r, bool v) { r.SetUseGravity(v); });
  t.Property<bool>(
      "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
      [](Rigidbody& r, bool v) { r.SetIsKinematic(v); });
  t.Property<Vector3>(
      "centerOfMass", [](const Rigidbody& r) { return r.centerOfMass(); },
      [](Rigidbody& r, Vector3 v) { r.SetCenterOfMass(v); });
  t.Property<bool>(
      "sleepingAllowed", [](const Rigidbody& r) { return r.sleepingAllowed(); },
      [](Rigidbody& r, bool v) { r.SetSleepingAllowed(v); });
  t.Property<Vector3>(
      "velocity", [](const Rigidbody& r) { return r.velocity(); }, [](Rigidbody& r, Vector3 v) { r.SetVelocity(v); });
  t.Property<Vector3>(
      "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
      [](Rigidbody& r, Vector3 v) { r.SetAngularVelocity(v); });
}

}  // namespace engine
