// AeroplaneController: the plane's arcade flight model.
//
// It sits beside the plane's Rigidbody and has no clock of its own: the pilot
// input calls Move once per physics step with roll, pitch and yaw values
// (clamped to [-1, 1]), a throttle value (clamped to [-10, 1]) and the air
// brake flag. Move publishes the flight state (angles in radians, speeds in
// m/s), sets the body's drag, pulls the velocity towards the nose, adds
// thrust plus lift as one world force and the control moments as one world
// torque, measures the altitude with one ray cast and caps the speed. A
// control value of exactly 0 hands that axis to the automatic levelling.
//
// Axes: the plane's right (x), up (y) and forward (z) in world space, read
// when used. A positive roll value banks right, a positive pitch value lowers
// the nose, a positive yaw value turns the nose right.
//
// Move allocates nothing: the speed label's text is formatted into a fixed
// buffer and copied into the label's own storage.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class PhysicsWorld;
class Rigidbody;
class Text;
}  // namespace engine

namespace Aeroplane {

class AeroplaneController final : public engine::Behaviour {
 public:
  // Tuning; the scene sets each plane's own values.
  float m_MaxEnginePower = 40.0f;
  float m_Lift = 0.002f;
  float m_ZeroLiftSpeed = 300.0f;
  float m_RollEffect = 1.0f;
  float m_PitchEffect = 1.0f;
  float m_YawEffect = 0.2f;
  float m_BankedTurnEffect = 0.5f;
  float m_AerodynamicEffect = 0.02f;
  float m_AutoTurnPitch = 0.5f;
  float m_AutoRollLevel = 0.2f;
  float m_AutoPitchLevel = 0.2f;
  float m_AirBrakesEffect = 3.0f;
  float m_ThrottleChangeSpeed = 0.3f;
  float m_DragIncreaseFactor = 0.001f;
  float m_MaxSpeed = 10.0f;

  // The in-flight speed read-out, "<knots> KTS".
  engine::Ref<engine::Text> speedText;

  // One step of the model; dt is the engine's current step length. Does
  // nothing until the component has started and found its body.
  void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
  // From now on every Move runs the throttle down (throttle value -0.5).
  void Immobilize();
  // Ends Immobilize; the start-pose resetter's "Reset" message lands here.
  void Reset();

  float RollInput() const { return rollInput_; }
  float PitchInput() const { return pitchInput_; }
  float YawInput() const { return yawInput_; }
  float ThrottleInput() const { return throttleInput_; }
  bool AirBrakes() const { return airBrakes_; }
  float Throttle() const { return throttle_; }
  float EnginePower() const { return enginePower_; }
  float ForwardSpeed() const { return forwardSpeed_; }
  float RollAngle() const { return rollAngle_; }
  float PitchAngle() const { return pitchAngle_; }
  float Altitude() const { return altitude_; }
  float MaxEnginePower() const { return m_MaxEnginePower; }
  float MaxSpeed() const { return m_MaxSpeed; }
  float AerodynamicEffect() const { return m_AerodynamicEffect; }
  void AerodynamicEffect(float value) { m_AerodynamicEffect = value; }

  // How well the nose points along the velocity, 0..1 (working state).
  float AeroFactor() const { return m_AeroFactor; }
  bool IsImmobilized() const { return m_Immobilized; }

  static void Reflect(engine::TypeBuilder<AeroplaneController>& t);

 protected:
  void OnStarted() override;

 private:
  void ClampInputs();
  void CalculateRollAndPitchAngles();
  void AutoLevel();
  void CalculateForwardSpeed();
  void ControlThrottle();
  void CalculateDrag();
  void CaluclateAerodynamicEffect();
  void CalculateLinearForces();
  void CalculateTorque();
  void CalculateAltitude();
  void LimitVelocity();

  float rollInput_ = 0, pitchInput_ = 0, yawInput_ = 0, throttleInput_ = 0;
  bool airBrakes_ = false;
  float throttle_ = 0, enginePower_ = 0, forwardSpeed_ = 0;
  float rollAngle_ = 0, pitchAngle_ = 0, altitude_ = 0;

  float m_OriginalDrag = 0;
  float m_OriginalAngularDrag = 0;
  float m_AeroFactor = 0;
  bool m_Immobilized = false;
  float m_BankedTurnAmount = 0;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::PhysicsWorld* world_ = nullptr;
  float dt_ = 0;
  char label_[32] = {};
};

}  // namespace Aeroplane
