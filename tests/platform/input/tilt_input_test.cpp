// TiltInput: device acceleration to an axis about the chosen device axis,
// with the centre-angle offset as the neutral angle.
#include "platform/input/tilt_input.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::TiltInput;

// The expected angles agree with atan2(x, -y) about the forward axis and atan2(z, -y) about the
// sideways one: (0.5, -0.866) gives 30 degrees. Sideways tilt ignores x, so the same vector gives
// 0 there. A zero vector has no direction and must read 0.
TEST(TiltAngleTest, AngleAboutEachAxis) {
  struct Case {
    engine::Vector3 a;
    TiltInput::AxisOptions axis;
    float degrees;
  } cases[] = {
      {{0.5f, -0.866025f, 0}, TiltInput::ForwardAxis, 30.0f},
      {{-0.5f, -0.866025f, 0}, TiltInput::ForwardAxis, -30.0f},
      {{0, -1, 0}, TiltInput::ForwardAxis, 0.0f},
      {{1, 0, 0}, TiltInput::ForwardAxis, 90.0f},
      {{0, 1, 0}, TiltInput::ForwardAxis, 180.0f},  // upside down
      {{0.5f, -0.866025f, 0}, TiltInput::SidewaysAxis, 0.0f},
      {{0, -0.707107f, 0.707107f}, TiltInput::SidewaysAxis, 45.0f},
      {{0, 0, 0}, TiltInput::ForwardAxis, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TiltInput::TiltAngle(c.a, c.axis), c.degrees, 1e-3f) << c.a.x << "," << c.a.y << "," << c.a.z;
}

class TiltInputTest : public test::EngineFixture {};

TEST_F(TiltInputTest, FeedsItsAxisWhileEnabledWithOffsetAndClamp) {
  auto& input = engine::InputSystem::Of(Engine());
  auto* tilt = Create("Tilt")->AddComponent<TiltInput>();
  tilt->axisName = "Roll";
  // The component was already enabled before its name was set, so it has to be switched off and on
  // to register again.
  tilt->SetEnabled(false);
  tilt->SetEnabled(true);  // registers under the configured name
  ASSERT_TRUE(input.AxisExists("Roll"));

  input.Devices().SetAcceleration({0, 0, 0});  // no accelerometer
  Step();
  EXPECT_EQ(input.GetAxis("Roll"), 0.0f);

  input.Devices().SetAcceleration({0.5f, -0.866025f, 0});  // 30 degrees right
  tilt->fullTiltAngle = 60.0f;
  Step();
  // 30 degrees out of a full tilt of 60 gives 0.5.
  EXPECT_NEAR(input.GetAxis("Roll"), 0.5f, 1e-4f);
  // The offset is added to the measured angle: 30 - 30 = 0.
  tilt->centreAngleOffset = -30.0f;  // calibrated at this attitude: neutral
  Step();
  EXPECT_NEAR(input.GetAxis("Roll"), 0.0f, 1e-4f);
  tilt->centreAngleOffset = 60.0f;
  Step();
  // (30 + 60) / 60 = 1.5, which is clamped to 1.
  EXPECT_FLOAT_EQ(input.GetAxis("Roll"), 1.0f);

  tilt->SetEnabled(false);
  EXPECT_FALSE(input.AxisExists("Roll"));
  EXPECT_EQ(input.GetAxis("Roll"), 0.0f);
}

TEST_F(TiltInputTest, DisablingKeepsAnAxisAnotherControlRegisteredSince) {
  auto& input = engine::InputSystem::Of(Engine());
  auto* tilt = Create("Tilt")->AddComponent<TiltInput>();
  tilt->axisName = "Pitch";
  input.UnregisterVirtualAxis("Pitch");             // someone removed it by name…
  auto other = input.RegisterVirtualAxis("Pitch");  // …and registered their own
  other->Update(0.7f);
  tilt->SetEnabled(false);
  // Disabling must not unregister by name alone, or it would take away the axis that now belongs
  // to the other control.
  EXPECT_TRUE(input.AxisExists("Pitch"));
  EXPECT_FLOAT_EQ(input.GetAxis("Pitch"), 0.7f);
}

}  // namespace
