/*
 * Runs the flight model as a chain of small steps that pass their results on through member
 * fields. OnStarted finds the body and the physics world and records the body's own drag values;
 * until both are found, Move returns at once. Move then stores the raw inputs and calls the steps
 * in a fixed order: first the inputs and angles are settled, then speed, throttle and drag, then
 * the velocity is bent and the forces and torque are added, and last come altitude and the speed
 * cap.
 */
#include "flight/aeroplane/aeroplane_controller.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/text.h"

namespace Aeroplane {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

namespace {
// A little torque keeps the wheels rolling freely instead of holding the
// plane like a brake.
constexpr float kWheelMotorTorque = 0.18f;
}  // namespace

void AeroplaneController::OnStarted() {
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  world_ = &engine::PhysicsWorld::Of(engine());
  if (engine::Rigidbody* rb = m_Rigidbody.Get()) {
    // CalculateDrag overwrites the body's drag on each Move, so the starting values are kept here
    // as its base. Reading them back from the body later would compound the increase step after
    // step.
    m_OriginalDrag = rb->drag();
    m_OriginalAngularDrag = rb->angularDrag();
    // The player's plane must answer every force at once, so it never sleeps.
    rb->SetSleepingAllowed(false);
  }
  std::vector<engine::WheelCollider*> wheels;
  for (engine::Transform* child : transform().Children()) {
    wheels.clear();
    child->gameObject().GetComponentsInChildren(wheels, false);
    for (engine::WheelCollider* w : wheels) w->motorTorque = kWheelMotorTorque;
  }
}

void AeroplaneController::Immobilize() {
  m_Immobilized = true;
}
void AeroplaneController::Reset() {
  m_Immobilized = false;
}

void AeroplaneController::Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes) {
  if (!m_Rigidbody || !world_) return;
  // Read once, so the throttle, the velocity blend and the turn of the body use the same step
  // length.
  dt_ = engine().time().DeltaTime();

  rollInput_ = rollInput;
  pitchInput_ = pitchInput;
  yawInput_ = yawInput;
  throttleInput_ = throttleInput;
  airBrakes_ = airBrakes;

  // The order matters. AutoLevel needs the fresh angles, and CalculateForwardSpeed feeds the drag,
  // lift and torque. ControlThrottle sets the power that CalculateLinearForces applies, and
  // CaluclateAerodynamicEffect sets the m_AeroFactor that scales both lift and torque.
  ClampInputs();
  CalculateRollAndPitchAngles();
  AutoLevel();
  CalculateForwardSpeed();
  ControlThrottle();
  CalculateDrag();
  CaluclateAerodynamicEffect();
  CalculateLinearForces();
  CalculateTorque();
  CalculateAltitude();
  LimitVelocity();
}

void AeroplaneController::ClampInputs() {
  rollInput_ = math::Clamp(rollInput_, -1.0f, 1.0f);
  pitchInput_ = math::Clamp(pitchInput_, -1.0f, 1.0f);
  yawInput_ = math::Clamp(yawInput_, -1.0f, 1.0f);
  throttleInput_ = math::Clamp(throttleInput_, -10.0f, 1.0f);
}

// Measures the level heading in the plane's own axes, which gives pitch and roll without the yaw.
// With the nose 30 degrees up, the level heading lies below it at local y -0.5 and z 0.87, so
// pitchAngle_ is about -0.52. A bank to the right gives a positive rollAngle_.
void AeroplaneController::CalculateRollAndPitchAngles() {
  const engine::Transform& t = transform();
  Vector3 flatForward = t.Forward();
  flatForward.y = 0;
  // Nose straight up or down: the angles keep their last values.
  if (!(flatForward.SqrMagnitude() > 0.0f)) return;
  flatForward = flatForward.Normalized();
  Vector3 localFlatForward = t.InverseTransformDirection(flatForward);
  pitchAngle_ = std::atan2(localFlatForward.y, localFlatForward.z);
  Vector3 flatRight = engine::Cross(Vector3::Up(), flatForward);
  Vector3 localFlatRight = t.InverseTransformDirection(flatRight);
  rollAngle_ = std::atan2(localFlatRight.y, localFlatRight.x);
}

void AeroplaneController::AutoLevel() {
  m_BankedTurnAmount = std::sin(rollAngle_);
  // Steers against the current angle, in proportion to it. This runs after ClampInputs, so the
  // value is bounded by the angle and the tuning, not by the clamp.
  if (rollInput_ == 0.0f) rollInput_ = -rollAngle_ * m_AutoRollLevel;
  // The squared bank term is the same for left and right turns and pulls the nose up. Level nose,
  // 30 degrees of bank and the default tuning give -(0.5 * 0.5 * 0.5) = -0.125.
  if (pitchInput_ == 0.0f)
    pitchInput_ =
        -pitchAngle_ * m_AutoPitchLevel - std::fabs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
}

void AeroplaneController::CalculateForwardSpeed() {
  Vector3 localVelocity = transform().InverseTransformDirection(m_Rigidbody->velocity());
  // Moving backwards counts as 0, which also turns off lift, control torque and the velocity
  // blend, as each is multiplied by this speed.
  forwardSpeed_ = std::max(0.0f, localVelocity.z);
  if (engine::Text* label = speedText.Get()) {
    // Knots as the display shows them: whole metres per second, times three.
    long long knots = static_cast<long long>(std::trunc(forwardSpeed_)) * 3;
    // The last 4 bytes of the buffer are held back for " KTS". 12.7 m/s becomes 12, then 36, and
    // the label gets the 6 characters "36 KTS". The length is passed along, so no terminator is
    // needed. If the number cannot be written, only the suffix is shown.
    auto [end, ec] = std::to_chars(label_, label_ + sizeof(label_) - 4, knots);
    if (ec != std::errc()) end = label_;
    std::memcpy(end, " KTS", 4);
    label->SetText(std::string_view(label_, static_cast<std::size_t>(end - label_) + 4));
  }
}

void AeroplaneController::ControlThrottle() {
  // Overrides the pilot's value after clamping, so no input can hold the throttle up while
  // immobilized.
  if (m_Immobilized) throttleInput_ = -0.5f;
  // The input is a rate of change, not a throttle position: full input at the default 0.3 adds
  // 0.006 in a step of 0.02 s. A throttle below 0 gives negative power, which pushes the plane
  // backwards.
  throttle_ = math::Clamp(throttle_ + throttleInput_ * dt_ * m_ThrottleChangeSpeed, -10.0f, 1.0f);
  enginePower_ = throttle_ * m_MaxEnginePower;
}

void AeroplaneController::CalculateDrag() {
  engine::Rigidbody& rb = *m_Rigidbody;
  float extraDrag = rb.velocity().Magnitude() * m_DragIncreaseFactor;
  rb.SetDrag(airBrakes_ ? (m_OriginalDrag + extraDrag) * m_AirBrakesEffect : m_OriginalDrag + extraDrag);
  // Angular drag grows with forward speed and is 0 at a standstill.
  rb.SetAngularDrag(m_OriginalAngularDrag * forwardSpeed_);
}

void AeroplaneController::CaluclateAerodynamicEffect() {
  engine::Rigidbody& rb = *m_Rigidbody;
  Vector3 velocity = rb.velocity();
  // Without motion there is no direction to compare, so m_AeroFactor keeps its last value. That
  // has no effect, as forwardSpeed_ is 0 too and cancels lift and torque.
  if (!(velocity.Magnitude() > 0.0f)) return;
  Vector3 forward = transform().Forward();
  m_AeroFactor = engine::Dot(forward, velocity.Normalized());
  // Squaring makes the loss steeper: a nose 60 degrees off the velocity has a cosine of 0.5 and a
  // factor of 0.25.
  m_AeroFactor *= m_AeroFactor;
  float t = math::Clamp01(forwardSpeed_ * m_AeroFactor * m_AerodynamicEffect * dt_);
  rb.SetVelocity(engine::Lerp(velocity, forward * forwardSpeed_, t));
  // In double precision, as the tuning of the threshold was made that way.
  double limit = 0.01 * static_cast<double>(m_MaxSpeed) * static_cast<double>(m_MaxSpeed);
  // The limit is a squared speed, so it stands for a tenth of m_MaxSpeed: with 10, the body turns
  // towards its velocity only above 1 m/s.
  if (static_cast<double>(rb.velocity().SqrMagnitude()) > limit) {
    Quaternion along = Quaternion::LookRotation(rb.velocity(), transform().Up());
    rb.SetRotation(Quaternion::Slerp(rb.rotation(), along, m_AerodynamicEffect * dt_));
  }
}

void AeroplaneController::CalculateLinearForces() {
  engine::Rigidbody& rb = *m_Rigidbody;
  const engine::Transform& t = transform();
  Vector3 forces = t.Forward() * enginePower_;
  Vector3 liftDirection = engine::Cross(rb.velocity(), t.Right()).Normalized();
  // Falls from 1 at rest to 0 at m_ZeroLiftSpeed: at 10 m/s with the default 300 it is about 0.97.
  // A setting of 0 switches lift off.
  float zeroLiftFactor = m_ZeroLiftSpeed == 0.0f ? 0.0f : math::InverseLerp(m_ZeroLiftSpeed, 0.0f, forwardSpeed_);
  float liftPower = forwardSpeed_ * forwardSpeed_ * m_Lift * zeroLiftFactor * m_AeroFactor;
  forces += liftDirection * liftPower;
  rb.AddForce(forces);
}

void AeroplaneController::CalculateTorque() {
  const engine::Transform& t = transform();
  Vector3 torque = t.Right() * (pitchInput_ * m_PitchEffect) + t.Up() * (yawInput_ * m_YawEffect) -
                   t.Forward() * (rollInput_ * m_RollEffect) + t.Up() * (m_BankedTurnAmount * m_BankedTurnEffect);
  // Scaling by speed and alignment means the controls do nothing at a standstill and weaken when
  // the plane slides sideways.
  m_Rigidbody->AddTorque(torque * forwardSpeed_ * m_AeroFactor);
}

void AeroplaneController::CalculateAltitude() {
  Vector3 origin = transform().Position() - Vector3::Up() * 10.0f;
  engine::RaycastHit hit;
  // The ray starts 10 below the plane, clear of colliders nearer than that, and the 10 is added
  // back: ground 35 below is hit at 25 and reported as 35. With no hit, the world height stands
  // in.
  if (world_->Raycast(origin, Vector3::Down(), hit)) {
    altitude_ = hit.distance + 10.0f;
  } else {
    altitude_ = transform().Position().y;
  }
}

void AeroplaneController::LimitVelocity() {
  engine::Rigidbody& rb = *m_Rigidbody;
  Vector3 v = rb.velocity();
  if (v.SqrMagnitude() > m_MaxSpeed * m_MaxSpeed) rb.SetVelocity(v.Normalized() * m_MaxSpeed);
}

void AeroplaneController::Reflect(engine::TypeBuilder<AeroplaneController>& t) {
  t.Field("m_MaxEnginePower", &AeroplaneController::m_MaxEnginePower);
  t.Field("m_Lift", &AeroplaneController::m_Lift);
  t.Field("m_ZeroLiftSpeed", &AeroplaneController::m_ZeroLiftSpeed);
  t.Field("m_RollEffect", &AeroplaneController::m_RollEffect);
  t.Field("m_PitchEffect", &AeroplaneController::m_PitchEffect);
  t.Field("m_YawEffect", &AeroplaneController::m_YawEffect);
  t.Field("m_BankedTurnEffect", &AeroplaneController::m_BankedTurnEffect);
  t.Field("m_AerodynamicEffect", &AeroplaneController::m_AerodynamicEffect);
  t.Field("m_AutoTurnPitch", &AeroplaneController::m_AutoTurnPitch);
  t.Field("m_AutoRollLevel", &AeroplaneController::m_AutoRollLevel);
  t.Field("m_AutoPitchLevel", &AeroplaneController::m_AutoPitchLevel);
  t.Field("m_AirBrakesEffect", &AeroplaneController::m_AirBrakesEffect);
  t.Field("m_ThrottleChangeSpeed", &AeroplaneController::m_ThrottleChangeSpeed);
  t.Field("m_DragIncreaseFactor", &AeroplaneController::m_DragIncreaseFactor);
  t.Field("m_MaxSpeed", &AeroplaneController::m_MaxSpeed);
  t.Field("speedText", &AeroplaneController::speedText);
  t.ReadOnly("RollInput", [](const AeroplaneController& a) { return a.RollInput(); });
  t.ReadOnly("PitchInput", [](const AeroplaneController& a) { return a.PitchInput(); });
  t.ReadOnly("YawInput", [](const AeroplaneController& a) { return a.YawInput(); });
  t.ReadOnly("ThrottleInput", [](const AeroplaneController& a) { return a.ThrottleInput(); });
  t.ReadOnly("AirBrakes", [](const AeroplaneController& a) { return a.AirBrakes(); });
  t.ReadOnly("Throttle", [](const AeroplaneController& a) { return a.Throttle(); });
  t.ReadOnly("EnginePower", [](const AeroplaneController& a) { return a.EnginePower(); });
  t.ReadOnly("ForwardSpeed", [](const AeroplaneController& a) { return a.ForwardSpeed(); });
  t.ReadOnly("RollAngle", [](const AeroplaneController& a) { return a.RollAngle(); });
  t.ReadOnly("PitchAngle", [](const AeroplaneController& a) { return a.PitchAngle(); });
  t.ReadOnly("Altitude", [](const AeroplaneController& a) { return a.Altitude(); });
  t.Operation("Immobilize", &AeroplaneController::Immobilize);
  t.Operation("Reset", &AeroplaneController::Reset);
}

}  // namespace Aeroplane
