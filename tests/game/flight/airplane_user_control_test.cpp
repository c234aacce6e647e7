// AirplaneUserControl: what reaches the flight model's Move from the
// virtual-input names and the control preferences.
#include "flight/airplane_user_control.h"

#include <gtest/gtest.h>

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/controls_prefs.h"
#include "platform/core/mathf.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace {

using engine::math::Clamp;
using Volant::AirplaneUserControl;

// Full stick asks for 80 degrees, about 1.396 rad. The tests multiply an axis value by this to get
// the wanted bank or pitch angle.
constexpr float kRad80 = 80.0f * engine::math::kDegToRad;

// The model's state just before a control step.
struct Before {
  float rollAngle, pitchAngle, throttle;
};

class AirplaneUserControlTest : public test::EngineFixture {
 protected:
  // The control starts disabled so that each test picks the moment of the first enabling, which
  // starts the aerodynamic countdown.
  AirplaneUserControlTest() {
    ControlsPrefs::ResetForNewStore();
    auto* go = Create("Plane");
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    plane = go->AddComponent<Aeroplane::AeroplaneController>();
    control = go->AddComponent<AirplaneUserControl>();
    control->SetEnabled(false);
  }
  // The debug switch and the preferences are set through static calls, not on this fixture's
  // engine, so they are put back here to keep one test's settings from reaching the next.
  ~AirplaneUserControlTest() override {
    engine::Log::SetDebugEnabled(false);
    ControlsPrefs::ResetForNewStore();
  }
  engine::InputSystem& Input() { return engine::InputSystem::Of(Engine()); }

  // Runs frames until one more physics step has run (at 60 frames per second
  // a frame holds at most one 0.02 s step).
  Before OneControlStep() {
    double fixed = Engine().time().FixedTime();
    Before b{};
    while (Engine().time().FixedTime() == fixed) {
      // Read again before every frame, because a 1/60 s frame may hold no physics step. The values
      // returned are those from just before the frame in which the step ran.
      b = {plane->RollAngle(), plane->PitchAngle(), plane->Throttle()};
      Step();
    }
    return b;
  }

  Aeroplane::AeroplaneController* plane;
  AirplaneUserControl* control;
};

TEST_F(AirplaneUserControlTest, ThrottleAxisAimsAtAThrottleSettingWithAnIdleBand) {
  control->SetEnabled(true);
  // 0.2 still belongs to the idle band and gives 0.5 × -1 + 0.5 = 0, while 0.21 lies just outside
  // and gives 0.605.
  struct Case {
    float axis;
    float target;  // 0.5 × value + 0.5, the idle band counting as -1
  } cases[] = {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.2f, 0.0f}, {0.21f, 0.605f}, {-0.5f, 0.25f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    Input().SetAxis("Throttle", c.axis);
    Before b = OneControlStep();
    // The input is the gap between target and current throttle, so it needs the throttle from
    // before the step: Move changes it in that same step.
    EXPECT_NEAR(plane->ThrottleInput(), Clamp(c.target - b.throttle, -10.0f, 1.0f), 1e-5f) << c.axis;
    EXPECT_FALSE(plane->AirBrakes());
  }
}

TEST_F(AirplaneUserControlTest, BrakesOverrideTheThrottleAndSetTheAirBrakeFlag) {
  control->SetEnabled(true);
  Input().SetAxis("Throttle", 1.0f);
  // Builds up some throttle first, so the check also shows that the current setting is subtracted
  // from the braking target.
  RunFor(0.5);
  Input().SetButton("Brakes", true);
  Before b = OneControlStep();
  EXPECT_TRUE(plane->AirBrakes());
  EXPECT_NEAR(plane->ThrottleInput(), -1.0f - b.throttle, 1e-5f);  // -3 × 0.5 + 0.5
}

TEST_F(AirplaneUserControlTest, PitchTakesTheMouseShareUninvertedAndRollIgnoresThePreferences) {
  ControlsPrefs::IsRollEnabled(false);  // roll comes from the axis alone
  control->SetEnabled(true);
  Input().SetAxis("Mouse Y", 0.3f);
  Input().SetAxis("Pitch", 0.25f);
  Input().SetAxis("Roll", 0.5f);
  Input().SetAxis("Yaw", 0.4f);
  // Inversion flips only the Pitch axis, not the mouse share: with both on, 0.3 - 0.25 = 0.05.
  struct Case {
    bool mouse, inverse;
    float pitch;
  } cases[] = {{false, false, 0.25f}, {false, true, -0.25f}, {true, false, 0.55f}, {true, true, 0.05f}};
  for (const Case& c : cases) {
    ControlsPrefs::IsMouseEnabled(c.mouse);
    ControlsPrefs::IsInversePitch(c.inverse);
    Before b = OneControlStep();
    SCOPED_TRACE(testing::Message() << "mouse " << c.mouse << " inverse " << c.inverse);
    // The wanted angle minus the current one, in radians: from level, 0.25 asks for about 0.349,
    // and 0.55 for about 0.768.
    EXPECT_NEAR(plane->PitchInput(), Clamp(c.pitch * kRad80 - b.pitchAngle, -1.0f, 1.0f), 1e-5f);
    EXPECT_NEAR(plane->RollInput(), Clamp(0.5f * kRad80 - b.rollAngle, -1.0f, 1.0f), 1e-5f);
    // Yaw passes straight through, with no target angle.
    EXPECT_FLOAT_EQ(plane->YawInput(), 0.4f);
  }
}

TEST_F(AirplaneUserControlTest, FullStickSaturatesTheCorrection) {
  control->SetEnabled(true);
  Input().SetAxis("Roll", -1.0f);  // asks for 80 degrees: 1.4 rad away
  OneControlStep();
  // From near level the gap is about -1.396 rad, which the clamp cuts to -1.
  EXPECT_FLOAT_EQ(plane->RollInput(), -1.0f);
}

TEST_F(AirplaneUserControlTest, DisabledPilotLeavesThePlaneAlone) {
  Input().SetAxis("Roll", 0.5f);
  Input().SetAxis("Throttle", 1.0f);
  RunFor(0.5);
  EXPECT_EQ(plane->RollInput(), 0.0f);
  EXPECT_EQ(plane->ThrottleInput(), 0.0f);
  EXPECT_EQ(plane->Throttle(), 0.0f);
}

TEST_F(AirplaneUserControlTest, AerodynamicEffectIsOffForTheFirstThreeScaledSeconds) {
  float authored = plane->AerodynamicEffect();
  ASSERT_GT(authored, 0.0f);
  RunFor(1.0);  // enabled late, as the start sequence does
  control->SetEnabled(true);
  Step();
  EXPECT_EQ(plane->AerodynamicEffect(), 0.0f);
  RunFor(1.5);
  Engine().time().SetTimeScale(0.0f);  // a pause holds the countdown
  RunFor(5.0);
  Engine().time().SetTimeScale(1.0f);
  // Scaled time since enabling is now about 0.02 + 1.5 + 1.4 = 2.92 s, just short of three; the
  // next 0.2 s passes it.
  RunFor(1.4);
  EXPECT_EQ(plane->AerodynamicEffect(), 0.0f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(plane->AerodynamicEffect(), authored);
  // Only the first enabling starts the countdown.
  control->SetEnabled(false);
  control->SetEnabled(true);
  // A restarted countdown would show as a zero effect after this frame.
  Step();
  EXPECT_FLOAT_EQ(plane->AerodynamicEffect(), authored);
}

TEST_F(AirplaneUserControlTest, DiagnosticLinesAreDebugOnly) {
  control->SetEnabled(true);
  // Stays held for both halves of the test, so only the debug switch decides whether the line
  // appears.
  Input().SetButton("Brakes", true);
  OneControlStep();
  EXPECT_FALSE(Logged("Air brakes"));
  engine::Log::SetDebugEnabled(true);
  Input().SetAxis("Vertical", 0.5f);
  OneControlStep();
  EXPECT_TRUE(Logged("VOLANT Air brakesTrue"));
  EXPECT_TRUE(Logged("VOLANT Vertical 0.5"));
}

}  // namespace
