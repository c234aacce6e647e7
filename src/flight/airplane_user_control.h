// AirplaneUserControl: the pilot input. Sits on the plane beside the flight
// model and, in every physics step while enabled, reads the virtual-input
// names "Roll", "Pitch", "Yaw", "Throttle", "Mouse Y" (only with the mouse
// switch on) and the button "Brakes", applies the control preferences, turns
// the stick values into corrections towards a target attitude and throttle,
// and passes them to the flight model's Move.
//
// - Pitch = "Mouse Y" (mouse switch on, never inverted) ± "Pitch" (negated
//   with inverse pitch).
// - Throttle = -3 while "Brakes" is held, else "Throttle"; a value in
//   [0, 0.2] means idle and becomes -1.
// - Targets: roll × maxRollAngle and pitch × maxPitchAngle (degrees) against
//   the model's bank and pitch, and 0.5 × throttle + 0.5 against its throttle
//   setting; the commands are the remaining errors, clamped to [-1, 1] (the
//   throttle to [-10, 1]).
// For the first 3 seconds (scaled) after its first enabling the model's
// aerodynamic effect is held at 0. Two per-step diagnostic lines are logged
// at debug level (off by default: they would flood the log 50 times a
// second).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}
namespace Aeroplane {
class AeroplaneController;
}

namespace Volant {

class AirplaneUserControl final : public engine::Behaviour {
 public:
  float maxRollAngle = 80.0f;
  float maxPitchAngle = 80.0f;

  static void Reflect(engine::TypeBuilder<AirplaneUserControl>& t);

 protected:
  void OnLoaded() override;
  void OnStarted() override;
  void OnPhysicsStep() override;

 private:
  engine::Routine StartUp();
  void AdjustInputForMobileControls(float& roll, float& pitch, float& throttle) const;

  engine::Ref<Aeroplane::AeroplaneController> _airplane;
};

}  // namespace Volant
