// WheelCollider: a ray-cast suspension wheel for a Rigidbody on its object
// or a parent, enough for a plane to stand and roll on a runway.
//
// Each fixed step, before the simulation, the wheel casts a ray from its
// centre (the object's position plus `center`) along the object's down axis,
// `suspensionDistance + radius` long, against everything but its own body
// and triggers. Touching ground, it pushes the body along the ground's normal
// at the contact point with a spring-damper force
//     F = spring·compression + damper·(compression speed), never negative,
// where spring and damper are capped at what the mass carried at the contact
// can integrate stably in one step (carried = the lesser of mass / wheels on
// the body and the body's effective mass at the contact; spring ≤
// 0.1·carried/dt², damper ≤ 0.5·carried/dt), so authored values made for
// heavier vehicles cannot make a light plane jitter. Along the ground it drives with
// motorTorque / radius, resists with (brakeTorque / radius + rollingResistance·F)
// and works against sideways slip with a force up to sidewaysGrip·F (never
// more than removes half the slip in one step); resisting forces never
// reverse the wheel's motion within a step.
//
// A wheel is no collider of the physics world: it reports no contacts and
// does not block ray casts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {

template <typename T>
class TypeBuilder;
class PhysicsWorld;
class Rigidbody;

struct WheelHit {
  Vector3 point;
  Vector3 normal;
  float force = 0;         // suspension force, N
  float forwardSlip = 0;   // ground speed along the wheel's heading, m/s
  float sidewaysSlip = 0;  // ground speed across it, m/s
};

class WheelCollider : public Behaviour {
 public:
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  float spring = 35000.0f;
  float damper = 4500.0f;
  Vector3 center;
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;
  float rollingResistance = 0.02f;
  float sidewaysGrip = 1.0f;

  bool isGrounded() const { return grounded_; }
  // Current suspension compression, 0..suspensionDistance + radius.
  float compression() const { return compression_; }
  // Wheel turns per minute implied by the ground speed.
  float rpm() const { return rpm_; }
  // False when the wheel is off the ground.
  bool GetGroundHit(WheelHit& hit) const;

  static void Reflect(TypeBuilder<WheelCollider>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  // Computes this step's forces and adds them to `body`; `share` is the mass
  // the wheel carries.
  void Simulate(PhysicsWorld& world, Rigidbody& body, float share, float dt);
  void Lift();

  bool grounded_ = false;
  float compression_ = 0;
  float rpm_ = 0;
  WheelHit hit_;
};

}  // namespace engine
