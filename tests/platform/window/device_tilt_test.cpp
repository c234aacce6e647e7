// A browser's orientation angles become the acceleration the tilt control
// reads, following the picture on the screen in either landscape.
#include "platform/window/device_tilt.h"

#include <gtest/gtest.h>

#include "platform/input/tilt_input.h"

namespace {

using engine::GravityFromOrientation;
using engine::TiltInput;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(DeviceTiltTest, RestingPosesGiveGravityInScreenAxes) {
  struct Case {
    double beta, gamma;
    int angle;
    Vector3 expected;
  } cases[] = {
      {0, 0, 0, {0, 0, -1}},      // flat on a table, face up
      {90, 0, 0, {0, -1, 0}},     // upright in portrait
      {0, -90, 90, {0, -1, 0}},   // upright, turned counter-clockwise into landscape
      {0, 90, 270, {0, -1, 0}},   // upright, turned clockwise into landscape
      {0, 90, -90, {0, -1, 0}},   // the same angle written negative
      {-90, 0, 180, {0, -1, 0}},  // upside down, picture turned with it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.beta << " " << c.gamma << " " << c.angle);
    ExpectNear(GravityFromOrientation(c.beta, c.gamma, c.angle), c.expected);
  }
}

TEST(DeviceTiltTest, TurningThePhoneLikeAWheelReadsAsThatTiltInBothLandscapes) {
  // Counter-clockwise landscape: the top of the device is on the left, so a
  // turn to the right raises it, which is beta growing.
  EXPECT_NEAR(TiltInput::TiltAngle(GravityFromOrientation(20, -90, 90), TiltInput::ForwardAxis), 20.0f, 0.01f);
  EXPECT_NEAR(TiltInput::TiltAngle(GravityFromOrientation(-15, -90, 90), TiltInput::ForwardAxis), -15.0f, 0.01f);
  // Clockwise landscape: the top is on the right; a turn to the right lowers it.
  EXPECT_NEAR(TiltInput::TiltAngle(GravityFromOrientation(-20, 90, 270), TiltInput::ForwardAxis), 20.0f, 0.01f);
}

}  // namespace
