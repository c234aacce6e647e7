/*
 * Re-centres tilt steering on the way the device is held. While the component is enabled, the play
 * and unpause events each start the same routine if tilt is on. It shows the popup, waits, then
 * takes one acceleration reading and stores the negated angle in the target.
 */
#include "flight/tilt_input_calibration.h"

#include "flight/controls_prefs.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"
#include "ui/pause_controller.h"
#include "ui/ui_events_publisher.h"

namespace Volant {

void TiltInputCalibration::OnEnabled() {
  _subscriptions.Add(UIEventsPublisher::OnPlayEvent, SimpleAction::Of<&TiltInputCalibration::CalibrateDelayed>(this));
  _subscriptions.Add(PauseController::OnUnPauseEvent, SimpleAction::Of<&TiltInputCalibration::Calibrate>(this));
}

void TiltInputCalibration::OnDisabled() {
  _subscriptions.Clear();
}

void TiltInputCalibration::CalibrateDelayed() {
  // The switch is tested when the event arrives, so turning tilt off during the wait does not stop
  // a routine already started.
  if (ControlsPrefs::IsTiltEnabled()) StartRoutine(CalibrateRoutine(delayAfterStartPlay));
}

void TiltInputCalibration::Calibrate() {
  if (ControlsPrefs::IsTiltEnabled()) StartRoutine(CalibrateRoutine(0.0f));
}

engine::Routine TiltInputCalibration::CalibrateRoutine(float delay) {
  // A delay of zero, as after a pause, skips this wait altogether.
  if (delay > 0.0f) co_await engine::Wait(delay);
  if (calibrationPopup) calibrationPopup->SetActive(true);
  co_await engine::Wait(3.0f);
  if (engine::TiltInput* target = calibrationTarget.Get()) {
    engine::Vector3 a = engine::InputSystem::Of(engine()).Acceleration();
    // TiltAngle reads 0 for the zero vector (no accelerometer).
    float angle = engine::TiltInput::TiltAngle(a, target->tiltAroundAxis);
    // The negation makes the present angle neutral: an angle of 20 stores -20, and the two add up
    // to 0.
    target->centreAngleOffset = -angle;
    if (calibrationPopup) calibrationPopup->SetActive(false);
  }
}

void TiltInputCalibration::Reflect(engine::TypeBuilder<TiltInputCalibration>& t) {
  t.Field("calibrationTarget", &TiltInputCalibration::calibrationTarget);
  t.Field("calibrationPopup", &TiltInputCalibration::calibrationPopup);
  t.Field("delayAfterStartPlay", &TiltInputCalibration::delayAfterStartPlay);
  t.Operation("CalibrateDelayed", &TiltInputCalibration::CalibrateDelayed);
  t.Operation("Calibrate", &TiltInputCalibration::Calibrate);
}

}  // namespace Volant
