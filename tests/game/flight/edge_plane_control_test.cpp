// EdgePlaneControl: propeller, self-flight, control surfaces from the keys,
// smoke toggle, and its debug-level diagnostics.
#include "flight/edge_plane_control.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The model carries the control and is also the plane it steers; propellers, smoke and surfaces
// are its children. Smoke starts inactive, so the first press of s has to switch it on.
class EdgePlaneControlTest : public test::EngineFixture {
 protected:
  EdgePlaneControlTest() {
    model = Create("Model");
    control = model->AddComponent<EdgePlaneControl>();
    control->plane = model;
    control->propOff = Create("PropOff", &model->transform());
    control->propOn = Create("PropOn", &model->transform());
    control->smoke = Create("Smoke", &model->transform());
    control->smoke->SetActive(false);
    control->WingFR = Create("WingFR", &model->transform());
    control->WingFL = Create("WingFL", &model->transform());
    control->WingBR = Create("WingBR", &model->transform());
    control->WingBL = Create("WingBL", &model->transform());
    control->tail = Create("Tail", &model->transform());
  }
  // The debug level is a static setting, so it is put back here even when a test fails halfway.
  ~EdgePlaneControlTest() override { engine::Log::SetDebugEnabled(false); }

  engine::InputSystem& Input() { return engine::InputSystem::Of(Engine()); }
  void Hold(const char* key, bool held) { Input().SetKey(key, held); }
  // Angles are read relative to the parent, so the turn that a held key gives the whole plane does
  // not show up in a surface's deflection.
  static float X(const engine::Ref<GameObject>& go) { return go->transform().LocalEulerAngles().x; }
  static float Y(const engine::Ref<GameObject>& go) { return go->transform().LocalEulerAngles().y; }
  // Signed offset from neutral, in degrees (325 reads as -35).
  static float Signed(float deg) { return deg > 180.0f ? deg - 360.0f : deg; }

  GameObject* model;
  EdgePlaneControl* control;
};

// Sixty steps are one second, so x near 40 means 40 units per second. The model is turned to face
// +X, and z staying at 0 shows that it flies along its own heading and not along the world's Z
// axis.
TEST_F(EdgePlaneControlTest, RunningPropellerSpinsAndTheModelFliesForward) {
  model->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // facing +X
  Step(60);
  EXPECT_TRUE(control->propOn->activeSelf());
  EXPECT_FALSE(control->propOff->activeSelf());
  EXPECT_NEAR(model->transform().Position().x, 40.0f, 0.05f);
  EXPECT_NEAR(model->transform().Position().z, 0.0f, 0.01f);
  // 5000 degrees per second: 83.3 per frame about y.
  engine::Quaternion before = control->propOn->transform().LocalRotation();
  Step();
  // Angle gives the smaller angle between two rotations, at most 180 degrees. One frame's 83.3
  // stays below that, so it can be compared directly.
  EXPECT_NEAR(engine::Angle(before, control->propOn->transform().LocalRotation()), 5000.0f / 60.0f, 0.05f);

  control->propRunning = false;
  Vector3 at = model->transform().Position();
  Step();
  EXPECT_FALSE(control->propOn->activeSelf());
  EXPECT_TRUE(control->propOff->activeSelf());
  // Compared exactly: with the propeller off the model must not move at all.
  EXPECT_EQ(model->transform().Position(), at);
}

// Held keys drive their surfaces to about 35 degrees from neutral; released,
// the surfaces come back to within a degree or so of neutral.
TEST_F(EdgePlaneControlTest, KeysDriveSurfacesOutAndBack) {
  control->propRunning = false;
  struct Surface {
    // A pointer to member lets the table name a surface without a plane at hand;
    // control->*s.member looks it up when the row runs.
    engine::Ref<GameObject> EdgePlaneControl::*member;
    bool yaw;      // read the y angle (tail) instead of x
    float target;  // signed degrees while the key is held
  };
  // Up and down move the two back surfaces the same way, left and right move the two front ones in
  // opposite directions, and a and d turn the tail about y.
  struct Case {
    const char* key;
    std::vector<Surface> surfaces;
  } cases[] = {
      {"up", {{&EdgePlaneControl::WingBR, false, -35}, {&EdgePlaneControl::WingBL, false, -35}}},
      {"down", {{&EdgePlaneControl::WingBR, false, +35}, {&EdgePlaneControl::WingBL, false, +35}}},
      {"left", {{&EdgePlaneControl::WingFR, false, -35}, {&EdgePlaneControl::WingFL, false, +35}}},
      {"right", {{&EdgePlaneControl::WingFL, false, -35}, {&EdgePlaneControl::WingFR, false, +35}}},
      {"a", {{&EdgePlaneControl::tail, true, +35}}},
      {"d", {{&EdgePlaneControl::tail, true, -35}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Hold(c.key, true);
    Step(60);
    for (const Surface& s : c.surfaces) {
      const auto& go = control->*s.member;
      EXPECT_NEAR(Signed(s.yaw ? Y(go) : X(go)), s.target, 2.0f) << go->name();
    }
    Hold(c.key, false);
    // The rows share one plane, so the surfaces must settle before the next key: left and right
    // drive the same pair to opposite ends.
    Step(60);
    for (const Surface& s : c.surfaces) {
      const auto& go = control->*s.member;
      EXPECT_NEAR(Signed(s.yaw ? Y(go) : X(go)), 0.0f, 2.0f) << go->name();
    }
  }
}

// The plane itself turns 200 degrees per second about the key's axis.
TEST_F(EdgePlaneControlTest, HeldKeysTurnThePlane) {
  control->propRunning = false;
  struct Case {
    const char* key;
    Vector3 axis;
    float sign;
  } cases[] = {{"up", Vector3::Right(), +1},      {"down", Vector3::Right(), -1}, {"left", Vector3::Forward(), +1},
               {"right", Vector3::Forward(), -1}, {"a", Vector3::Up(), -1},       {"d", Vector3::Up(), +1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each row starts from no rotation, because the angle below is measured from identity and
    // turns of earlier rows would add to it.
    model->transform().SetRotation({});
    Hold(c.key, true);
    Step(6);  // 0.1 s: 20 degrees
    Hold(c.key, false);
    engine::Quaternion q = model->transform().Rotation();
    EXPECT_NEAR(engine::Angle(engine::Quaternion::Identity(), q), 20.0f, 0.1f);
    // Angle has no sign, so the direction is read from the quaternion, whose x, y and z are the
    // turn axis times the sine of half the angle. For down, -20 degrees about the right axis gives
    // x of about -0.17, and times the sign -1 that is positive.
    EXPECT_GT(Dot(Vector3{q.x, q.y, q.z}, c.axis) * c.sign, 0.0f);
  }
}

TEST_F(EdgePlaneControlTest, SPressedTogglesSmoke) {
  for (bool expected : {true, false, true}) {
    Hold("s", true);
    Step();
    EXPECT_EQ(control->smokeIsOn, expected);
    EXPECT_EQ(control->smoke->activeSelf(), expected);
    Step(3);  // held, no new press
    EXPECT_EQ(control->smokeIsOn, expected);
    // The toggle reacts to the press alone, so s is released for a frame to make the next round a
    // new press.
    Hold("s", false);
    Step();
  }
}

// Without a keyboard every frame logs "down" — at debug level only.
TEST_F(EdgePlaneControlTest, DiagnosticsStayAtDebugLevel) {
  auto countDown = [&] {
    int n = 0;
    // Counts lines that are exactly "down"; a longer line containing the word adds nothing.
    for (const auto& line : LogLines()) n += line == "down";
    return n;
  };
  Step(30);
  EXPECT_EQ(countDown(), 0);
  EXPECT_TRUE(Problems().empty());

  engine::Log::SetDebugEnabled(true);
  ClearLog();
  Step(30);
  EXPECT_EQ(countDown(), 30);
  Hold("up", true);
  // Clears the earlier frames, so that the count of two belongs to the single step below.
  ClearLog();
  Step(1);
  EXPECT_EQ(LogLines().size(), 2u) << "the WingBR angle while held, and \"down\" for the released down key";
}

}  // namespace
