// TiltInputCalibration: takes the device's current attitude as the neutral
// position of a tilt input, `delayAfterStartPlay` seconds after the play
// event and again right after every unpause, when tilt control is on. Each
// calibration shows the popup, waits 3 seconds (scaled) for the player to
// hold the phone still, sets the target's centre-angle offset to minus the
// measured angle, and hides the popup. Several calibrations may overlap;
// each writes the offset when it ends.
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/input/tilt_input.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class TiltInputCalibration : public engine::Behaviour {
 public:
  engine::Ref<engine::TiltInput> calibrationTarget;
  engine::Ref<engine::GameObject> calibrationPopup;
  float delayAfterStartPlay = 8.0f;

  void CalibrateDelayed();
  void Calibrate();

  static void Reflect(engine::TypeBuilder<TiltInputCalibration>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Routine CalibrateRoutine(float delay);
  Subscriptions _subscriptions;
};

}  // namespace Volant
