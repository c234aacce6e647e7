// Rigidbody: makes a game object move under the physics world.
//
// The body is simulated while its object is active. Its colliders are those
// on its own object and on children that have no Rigidbody of their own; it
// moves the object's transform, which carries the children along. Poses
// reach the transform after every fixed step; a transform moved by code (or
// through SetPosition / SetRotation) is taken as a teleport before the next
// step, keeping the body's velocities.
//
// Units: metres, seconds, kilograms, newtons. Velocities are world-space,
// linear velocity at the centre of mass, angular velocity in radians per
// second about world axes (positive about x lowers +z towards -y, see
// quaternion.h).
//
// Forces: AddForce / AddTorque / AddForceAtPosition are continuous, in world
// space, and depend on mass: they accumulate until the next fixed step and
// are spread over it (Δv = F/m·dt), then cleared.
//
// Drag: the game's drag coefficients, not the solver's damping. Once per
// fixed step of length dt, before forces and gravity act,
//     v ← v / (1 + drag·dt)        ω ← ω / (1 + angularDrag·dt)
// so a body with no other force loses speed geometrically, and one pushed
// by a constant acceleration a settles at |v| = |a|·(1 + drag·dt)/drag.
//
// Kinematic bodies follow their transform and push dynamic bodies without
// being pushed back; forces on them are ignored. Bodies may sleep when at
// rest unless `SetSleepingAllowed(false)`; any force, velocity write or
// teleport wakes them.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

template <typename T>
class TypeBuilder;
class PhysicsWorld;
struct BodyProxy;

// What the physics world writes into a body at each step and reads back
// from it: the motion and the forces gathered since the last step. The
// body's settings (mass, drag, gravity, kinematic) it reads through the
// public accessors.
struct RigidbodyState {
  Vector3 velocity;
  Vector3 angularVelocity;
  Vector3 force;   // accumulated since the last step, world space
  Vector3 torque;  // likewise
  Vector3 inertia = Vector3::One();
  bool wake = false;           // asked to wake before the next step
  bool sleeping = false;       // as the last step left it
  BodyProxy* proxy = nullptr;  // the body in the simulation; nullptr while out of it
};

class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  // Values below 1e-7 kg are raised to it.
  void SetMass(float kg);
  float drag() const { return drag_; }
  // Negative coefficients count as 0.
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on) { useGravity_ = on; }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  // Centre of mass in the object's local axes (unscaled), relative to its origin.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);
  Vector3 worldCenterOfMass() const;
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool on);

  Vector3 velocity() const { return state_.velocity; }
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const { return state_.angularVelocity; }
  void SetAngularVelocity(Vector3 w);
  // Velocity of a world point moving with the body.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  // Principal moments of inertia (kg·m²) about the centre of mass, in the
  // object's axes, as the world computed them from the colliders.
  Vector3 inertiaTensor() const { return state_.inertia; }
  // The mass a push along `direction` at `worldPoint` meets: 1/(1/m +
  // (r×n)·I⁻¹·(r×n)), less than the mass for a push off the centre.
  float EffectiveMass(Vector3 worldPoint, Vector3 direction) const;

  // The object's world pose; writing it teleports the body.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);

  void AddForce(Vector3 force);
  void AddTorque(Vector3 torque);
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition);
  Vector3 accumulatedForce() const { return state_.force; }
  Vector3 accumulatedTorque() const { return state_.torque; }

  bool IsSleeping() const { return state_.sleeping; }
  void WakeUp() { state_.wake = true; }
  // Whether the body is currently simulated.
  bool IsInWorld() const { return state_.proxy != nullptr; }

  static void Reflect(TypeBuilder<Rigidbody>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  void Rebuild();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool sleepingAllowed_ = true;
  Vector3 centerOfMass_;
  RigidbodyState state_;
};

}  // namespace engine
