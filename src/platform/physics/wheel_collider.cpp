#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void WheelCollider::OnEnabled() {
  PhysicsWorld::Of(engine()).Attach(*this);
}

void WheelCollider::OnDisabled() {
  if (auto* world = engine().GetSystem<PhysicsWorld>()) world->Detach(*this);
  Lift();
}

void WheelCollider::Lift() {
  grounded_ = false;
  compression_ = 0;
  rpm_ = 0;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::Simulate(PhysicsWorld& world, Rigidbody& body, float share, float dt) {
  const Transform& t = transform();
  Vector3 up = t.Up();
  Vector3 origin = t.TransformPoint(center);
  float travel = std::max(0.0f, suspensionDistance) + std::max(0.0f, radius);
  RaycastHit ground;
  if (travel <= 0.0f ||
      !world.Raycast(origin, -up, ground, travel, Layers::kDefaultRaycastMask, QueryTriggers::Ignore, &body)) {
    Lift();
    return;
  }
  float compression = travel - ground.distance;
  // Compression speed from the body's motion: the wheel's centre moving down.
  float speed = -Dot(body.GetPointVelocity(origin), up);
  grounded_ = true;
  compression_ = compression;

  // Caps that keep the explicit spring stable for the mass this wheel carries.
  float carried = std::min(share, body.EffectiveMass(ground.point, up));
  float k = std::min(std::max(0.0f, spring), 0.1f * carried / (dt * dt));
  float c = std::min(std::max(0.0f, damper), 0.5f * carried / dt);
  float load = std::max(0.0f, k * compression + c * speed);
  // The tyre carries the load along the ground's normal; along the ground
  // only the tyre forces below act, so a level runway never rolls the plane.
  body.AddForceAtPosition(ground.normal * load, ground.point);

  Vector3 velocity = body.GetPointVelocity(ground.point);
  Vector3 forward = ProjectOnPlane(t.Forward(), ground.normal).Normalized();
  Vector3 side = Cross(ground.normal, forward);
  float along = Dot(velocity, forward);
  float across = Dot(velocity, side);
  // The most force that removes this wheel's part of the slip within one
  // step: all wheels of the body push on the same motion, so each takes its
  // share of the mass met at its contact point.
  float stopAlong = body.EffectiveMass(ground.point, forward) * share / body.mass() * std::fabs(along) / dt;
  float stopAcross = body.EffectiveMass(ground.point, side) * share / body.mass() * std::fabs(across) / dt;

  float r = std::max(radius, 1e-3f);
  float drive = motorTorque / r;
  float resist = std::min(std::max(0.0f, brakeTorque) / r + std::max(0.0f, rollingResistance) * load, stopAlong);
  float grip = std::min(std::max(0.0f, sidewaysGrip) * load, 0.5f * stopAcross);
  Vector3 tyre = forward * (drive - math::Sign(along) * resist) - side * (math::Sign(across) * grip);
  body.AddForceAtPosition(tyre, ground.point);

  hit_.point = ground.point;
  hit_.normal = ground.normal;
  hit_.force = load;
  hit_.forwardSlip = along;
  hit_.sidewaysSlip = across;
  rpm_ = along / (2.0f * math::kPi * r) * 60.0f;
}

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
  t.Field("radius", &WheelCollider::radius);
  t.Field("suspensionDistance", &WheelCollider::suspensionDistance);
  t.Field("spring", &WheelCollider::spring);
  t.Field("damper", &WheelCollider::damper);
  t.Field("center", &WheelCollider::center);
  t.Field("motorTorque", &WheelCollider::motorTorque);
  t.Field("brakeTorque", &WheelCollider::brakeTorque);
  t.Field("rollingResistance", &WheelCollider::rollingResistance);
  t.Field("sidewaysGrip", &WheelCollider::sidewaysGrip);
  t.ReadOnly("isGrounded", &WheelCollider::isGrounded);
  t.ReadOnly("rpm", &WheelCollider::rpm);
}

}  // namespace engine
