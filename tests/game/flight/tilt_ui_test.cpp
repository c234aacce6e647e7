// The tilt-or-touch interface switch and the tilt calibration.
#include <gtest/gtest.h>

#include "flight/controls_prefs.h"
#include "flight/mobile_input_ui_activator.h"
#include "flight/tilt_input_calibration.h"
#include "platform/input/input_system.h"
#include "platform/input/tilt_input.h"
#include "support/engine_fixture.h"
#include "ui/pause_controller.h"
#include "ui/ui_events_publisher.h"

namespace {

// Checks two components that depend on the stored tilt switch: MobileInputUIActivator, which shows
// either the tilt or the touch elements, and TiltInputCalibration, which sets a TiltInput's centre
// offset after a wait. Tests drive them by changing the switch and by raising the play and unpause
// events directly. The switch lives in ControlsPrefs, outside the fixture, so it is reset before
// and after each test.
class TiltUiTest : public test::EngineFixture {
 protected:
  TiltUiTest() { ControlsPrefs::ResetForNewStore(); }
  ~TiltUiTest() override { ControlsPrefs::ResetForNewStore(); }
};

TEST_F(TiltUiTest, ActivatorShowsTheInterfaceOfTheTiltSwitchAndFollowsIt) {
  ControlsPrefs::IsTiltEnabled(true);
  auto* tiltUi = Create("TiltUI");
  auto* touchUi = Create("TouchUI");
  auto* go = Create("Activator");
  auto* activator = go->AddComponent<Volant::MobileInputUIActivator>();
  activator->tiltUIElements = {tiltUi, nullptr};
  activator->touchUIElements = {touchUi};
  Step();
  EXPECT_TRUE(tiltUi->activeSelf());
  EXPECT_FALSE(touchUi->activeSelf());

  // No frame runs between this call and the checks: the activator has to react within the call
  // itself.
  ControlsPrefs::IsTiltEnabled(false);
  EXPECT_FALSE(tiltUi->activeSelf());
  EXPECT_TRUE(touchUi->activeSelf());

  touchUi->SetActive(false);  // something else hid it; play shows it again
  Volant::UIEventsPublisher::OnPlayEvent.Raise();
  EXPECT_TRUE(touchUi->activeSelf());

  // Disabled: no longer listening, and enabling again does not resubscribe.
  activator->SetEnabled(false);
  activator->SetEnabled(true);
  ControlsPrefs::IsTiltEnabled(true);
  EXPECT_FALSE(tiltUi->activeSelf());
  EXPECT_TRUE(touchUi->activeSelf());
}

class TiltCalibrationTest : public TiltUiTest {
 protected:
  TiltCalibrationTest() {
    auto* tiltObject = Create("Tilt");
    target = tiltObject->AddComponent<engine::TiltInput>();
    target->axisName = "Roll";
    popup = Create("Popup");
    popup->SetActive(false);
    calibration = Create("Calibration")->AddComponent<Volant::TiltInputCalibration>();
    calibration->calibrationTarget = target;
    calibration->calibrationPopup = popup;
    // This is a device held 30 degrees over: atan2(0.5, 0.866025) is 30 degrees. On the target's
    // default axis a calibration should therefore store -30.
    engine::InputSystem::Of(Engine()).Devices().SetAcceleration({0.5f, -0.866025f, 0});
    Step();
  }
  engine::TiltInput* target;
  engine::GameObject* popup;
  Volant::TiltInputCalibration* calibration;
};

TEST_F(TiltCalibrationTest, PlayCalibratesAfterTheDelayWithThePopupShownMeanwhile) {
  ControlsPrefs::IsTiltEnabled(true);
  Volant::UIEventsPublisher::OnPlayEvent.Raise();
  // The checks bracket two waits, 8 seconds until the popup and 3 more until the calibration. They
  // fall at 7.9, 8.1, 10.9 and 11.1 seconds.
  RunFor(7.9);
  EXPECT_FALSE(popup->activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(popup->activeSelf());
  RunFor(2.8);
  EXPECT_EQ(target->centreAngleOffset, 0.0f);
  RunFor(0.2);
  EXPECT_NEAR(target->centreAngleOffset, -30.0f, 1e-3f);
  EXPECT_FALSE(popup->activeSelf());
  // The axis value needs a frame to take in the new offset: 30 - 30 = 0.
  Step();
  EXPECT_NEAR(engine::InputSystem::Of(Engine()).GetAxis("Roll"), 0.0f, 1e-4f);  // the held attitude is neutral
}

TEST_F(TiltCalibrationTest, UnpauseCalibratesAtOnceOnScaledTime) {
  ControlsPrefs::IsTiltEnabled(true);
  Volant::PauseController::OnUnPauseEvent.Raise();
  // Unpausing skips the 8 second delay, so the popup is up before another frame runs.
  EXPECT_TRUE(popup->activeSelf());
  Engine().time().SetTimeScale(0.0f);  // frozen again: the wait stands still
  // Five seconds would outlast the 3 second wait if it ran on unscaled time.
  RunFor(5.0);
  EXPECT_EQ(target->centreAngleOffset, 0.0f);
  Engine().time().SetTimeScale(1.0f);
  RunFor(3.05);
  EXPECT_NEAR(target->centreAngleOffset, -30.0f, 1e-3f);
}

TEST_F(TiltCalibrationTest, SidewaysTargetAndTheZeroVector) {
  ControlsPrefs::IsTiltEnabled(true);
  target->tiltAroundAxis = engine::TiltInput::SidewaysAxis;
  // The sideways axis works from y and z: atan2(-0.707107, 0.707107) is -45 degrees, so the offset
  // is 45. The x value is there to show that it plays no part.
  engine::InputSystem::Of(Engine()).Devices().SetAcceleration({0.3f, -0.707107f, -0.707107f});
  calibration->Calibrate();
  RunFor(3.05);
  EXPECT_NEAR(target->centreAngleOffset, 45.0f, 1e-3f);
  // A zero vector has no direction to measure. The result must be 0 and must replace the 45 stored
  // by the calibration before.
  engine::InputSystem::Of(Engine()).Devices().SetAcceleration({0, 0, 0});
  calibration->Calibrate();
  RunFor(3.05);
  EXPECT_EQ(target->centreAngleOffset, 0.0f);
}

TEST_F(TiltCalibrationTest, TiltOffStartsNoCalibrationAndShowsNoPopup) {
  ControlsPrefs::IsTiltEnabled(false);
  Volant::UIEventsPublisher::OnPlayEvent.Raise();
  Volant::PauseController::OnUnPauseEvent.Raise();
  // Twelve seconds covers the whole play sequence of 8 + 3 seconds, so a calibration started by
  // mistake would have finished.
  RunFor(12.0);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(target->centreAngleOffset, 0.0f);
}

TEST_F(TiltCalibrationTest, ListensOnlyWhileEnabled) {
  ControlsPrefs::IsTiltEnabled(true);
  // The component has been listening since it was created, so disabling it has to end the
  // subscription.
  calibration->SetEnabled(false);
  Volant::PauseController::OnUnPauseEvent.Raise();
  RunFor(3.5);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(target->centreAngleOffset, 0.0f);
}

}  // namespace
