// SaturationController: brings the level from reduced colour to full colour
// after take-off. At its start it finds the scene's colour-correction effect;
// without one it stays inert. With one it listens to the take-off event until
// it is first deactivated (it does not listen again after that). Each
// take-off starts a ramp on scaled game time: after 0.5 s the saturation goes
// from 0 along SmoothStep(0, 1, 1.2 × elapsed), written once per frame, until
// it reaches 0.99, when it is set to exactly 1. A ramp finding the saturation
// already at 1 ends at once; pausing (time scale 0) holds the ramp.
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class ColorCorrection;
}  // namespace engine

namespace Volant {

class SaturationController : public engine::Behaviour {
 public:
  static constexpr float RAMP_DELAY = 0.5f;    // seconds after take-off
  static constexpr float RAMP_SPEED = 1.2f;    // ramp progress per second
  static constexpr float FULL_COLOUR = 0.99f;  // snapped to 1 from here

  static void Reflect(engine::TypeBuilder<SaturationController>& t);

 protected:
  void OnStarted() override;
  void OnDisabled() override;

 private:
  void OnTakeOff();
  engine::Routine Ramp();

  engine::Ref<engine::ColorCorrection> _colorCorrectionFx;
  float _saturationTweenStartTime = 0.0f;
  Subscriptions _subscriptions;
};

}  // namespace Volant
