/*
 * Turns player input into flight commands once per physics step: axes are read and combined,
 * replaced by errors against the model's present state, and sent on in one Move call. Beside this,
 * a routine begun at the start mutes the aerodynamic effect for a while and then restores it. Both
 * work on the flight model found on the same object at load.
 */
#include "flight/airplane_user_control.h"

#include <string>

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/controls_prefs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void AirplaneUserControl::OnLoaded() {
  _airplane = GetComponent<Aeroplane::AeroplaneController>();
}

void AirplaneUserControl::OnStarted() {
  StartRoutine(StartUp());
}

engine::Routine AirplaneUserControl::StartUp() {
  if (!_airplane) co_return;
  // This copy is the only record of the value to restore, so it must be read before the zeroing. A
  // change made to the effect during the wait is overwritten at the end.
  float aerodynamicEffect = _airplane->AerodynamicEffect();
  _airplane->AerodynamicEffect(0.0f);
  co_await engine::Wait(3.0f);
  if (_airplane) _airplane->AerodynamicEffect(aerodynamicEffect);
}

void AirplaneUserControl::OnPhysicsStep() {
  engine::InputSystem& input = engine::InputSystem::Of(engine());
  float pitchBase = ControlsPrefs::IsMouseEnabled() ? input.GetAxis("Mouse Y") : 0.0f;
  float pitchSign = ControlsPrefs::IsInversePitch() ? -1.0f : 1.0f;
  float pitch = pitchBase + pitchSign * input.GetAxis("Pitch");
  float yaw = input.GetAxis("Yaw");
  bool airBrakes = input.GetButton("Brakes");
  float throttle = airBrakes ? -3.0f : input.GetAxis("Throttle");
  // Idle has to become -1 because the later mapping 0.5 × throttle + 0.5 turns -1 into a target of
  // 0, while a resting axis at 0 would ask for half throttle. An input of 0.3 passes unchanged and
  // gives 0.65.
  if (throttle >= 0.0f && throttle <= 0.2f) throttle = -1.0f;
  float roll = input.GetAxis("Roll");

  AdjustInputForMobileControls(roll, pitch, throttle);

  // Built only when debug lines are on: this runs every physics step.
  if (engine::Log::DebugEnabled()) {
    engine::Log::Debug(std::string("VOLANT Air brakes") + (airBrakes ? "True" : "False"));
    engine::Log::Debug("VOLANT Vertical " + std::to_string(input.GetAxis("Vertical")));
  }
  if (_airplane) _airplane->Move(roll, pitch, yaw, throttle, airBrakes);
}

void AirplaneUserControl::AdjustInputForMobileControls(float& roll, float& pitch, float& throttle) const {
  using engine::math::Clamp;
  using engine::math::kDegToRad;
  const Aeroplane::AeroplaneController* plane = _airplane.Get();
  float rollAngle = plane ? plane->RollAngle() : 0.0f;
  float pitchAngle = plane ? plane->PitchAngle() : 0.0f;
  float currentThrottle = plane ? plane->Throttle() : 0.0f;
  // The angles are in radians. Roll 0.5 with an 80 degree limit asks for 40 degrees, about 0.698;
  // at a bank of 0.2 the command is 0.498. A centred stick yields the negated bank.
  roll = Clamp(roll * maxRollAngle * kDegToRad - rollAngle, -1.0f, 1.0f);
  pitch = Clamp(pitch * maxPitchAngle * kDegToRad - pitchAngle, -1.0f, 1.0f);
  // The low bound leaves room for braking: -3 maps to a target of -1, and at a current throttle of
  // 0.6 the command is -1.6.
  throttle = Clamp(throttle * 0.5f + 0.5f - currentThrottle, -10.0f, 1.0f);
}

void AirplaneUserControl::Reflect(engine::TypeBuilder<AirplaneUserControl>& t) {
  t.Field("maxRollAngle", &AirplaneUserControl::maxRollAngle);
  t.Field("maxPitchAngle", &AirplaneUserControl::maxPitchAngle);
}

}  // namespace Volant
