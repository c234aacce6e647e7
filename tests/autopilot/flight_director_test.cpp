// The director's stick for the situations a pilot meets, and the director
// flying the shipped plane through a line of gates.
#include "autopilot/flight_director.h"

#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/course_view.h"
#include "flight/airplane_user_control.h"
#include "flight/controls_prefs.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/scene_loader.h"
#include "registration/register_all.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;
using Volant::autopilot::HeadingError;
using Volant::autopilot::PlaneState;
using Volant::autopilot::Steer;
using Volant::autopilot::StickCommand;

constexpr float kPi = engine::math::kPi;

// The error is in radians and ignores height. North is +z and east is +x, so turning from (0, 0,
// 1) to (1, 0, 1) gives +45 degrees, a right turn.
TEST(HeadingError, IsSignedClockwiseSeenFromAbove) {
  struct Case {
    Vector3 from, to;
    float expected;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 1}, kPi / 4},           // ahead and to the right
      {{0, 0, 1}, {-1, 0, 1}, -kPi / 4},         // to the left
      {{1, 0, 0}, {0, 0, -1}, kPi / 2},          // flying east, target south: a right turn
      {{0, 0, 1}, {0, 5, 1}, 0},                 // straight ahead, higher: no turn
      {{0, 0, 1}, {0, 1, 0}, 0},                 // straight above: no heading to turn to
      {{0, 0, 1}, {0.01f, 0, -1}, kPi - 0.01f},  // just right of dead astern
  };
  for (const Case& c : cases) EXPECT_NEAR(HeadingError(c.from, c.to), c.expected, 1e-3f) << c.to.x << "," << c.to.z;
}

// The baseline for the steering tests: 50 m up, flying north (+z) at 40 m/s. Velocity and
// forwardSpeed describe the same motion, so a test that changes one should keep the other in step.
// The clearances keep their defaults.
PlaneState Cruising() {
  PlaneState s;
  s.position = {0, 50, 0};
  s.velocity = {0, 0, 40};
  s.forwardSpeed = 40;
  s.altitude = 50;
  s.airborne = true;
  return s;
}

TEST(Steer, TurnsTowardsTheTargetAndClimbsOrDescendsToIt) {
  struct Case {
    const char* what;
    Vector3 target;
    int rollSign, pitchSign;  // pitch axis: negative is nose up
  } cases[] = {
      {"right and level", {200, 50, 200}, +1, 0},
      {"left and level", {-200, 50, 200}, -1, 0},
      {"ahead and above", {0, 120, 300}, 0, -1},
      {"ahead and below", {0, 20, 300}, 0, +1},
  };
  for (const Case& c : cases) {
    StickCommand cmd = Steer(Cruising(), c.target);
    // Anything below 0.02 counts as a centred stick, so tiny corrections do not fail the cases
    // that expect 0.
    auto sign = [](float v) { return std::fabs(v) < 0.02f ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(cmd.roll), c.rollSign) << c.what;
    // Yaw is held to the sign of roll: the rudder goes the same way as the bank.
    EXPECT_EQ(sign(cmd.yaw), c.rollSign) << c.what;
    EXPECT_EQ(sign(cmd.pitch), c.pitchSign) << c.what;
    EXPECT_EQ(cmd.throttle, 1.0f) << c.what;
    for (float v : {cmd.roll, cmd.pitch, cmd.yaw}) EXPECT_LE(std::fabs(v), 1.0f) << c.what;
  }
}

TEST(Steer, BankIsLimitedAndEasedByTheTurnAlreadyUnderWay) {
  PlaneState s = Cruising();
  Volant::autopilot::DirectorTuning tuning;
  StickCommand hard = Steer(s, {0, 50, -300}, tuning);  // dead astern: as hard as allowed
  // The roll stick is a fraction of the plane's largest roll angle, so the bank limit shows up as
  // the ratio of the two tuning values.
  EXPECT_NEAR(hard.roll, tuning.maxBankDeg / tuning.maxRollAngleDeg, 1e-3f);
  s.yawRate = 0.3f;  // already swinging right
  // The target is about 18 degrees to the right. The two calls differ only in yaw rate; if both
  // reached the bank limit they would be equal and the strict comparison below would fail.
  StickCommand easing = Steer(s, {100, 50, 300}, tuning);
  StickCommand fresh = Steer(Cruising(), {100, 50, 300}, tuning);
  EXPECT_LT(easing.roll, fresh.roll);
}

TEST(Steer, GroundAndObstaclesOnTheWayMakeItClimb) {
  struct Case {
    const char* what;
    float altitude, clearanceToTarget, clearanceAhead;
    bool climbs;
  } cases[] = {
      {"clear all round", 50, 1e9f, 1e9f, false},
      {"close to the ground", 3, 1e9f, 1e9f, true},
      {"a tower on the way, 1.5 s off", 50, 60, 1e9f, true},
      {"a tower on the way, but beyond the target", 50, 350, 1e9f, false},
      {"the present path about to hit something", 50, 1e9f, 30, true},
      {"the present path hits something it is turning away from", 50, 1e9f, 100, false},
  };
  for (const Case& c : cases) {
    PlaneState s = Cruising();
    s.altitude = c.altitude;
    s.clearanceToTarget = c.clearanceToTarget;
    s.clearanceAhead = c.clearanceAhead;
    // The target lies 300 m ahead and a little below: left alone, a descent.
    StickCommand cmd = Steer(s, {0, 40, 300});
    // Negative pitch is nose up. The target below would otherwise call for a descent, so a climb
    // can only come from the altitude or clearance set by the case.
    EXPECT_EQ(cmd.pitch < 0.0f, c.climbs) << c.what << " (pitch " << cmd.pitch << ")";
  }
}

// Unlike Cruising(), this state never sets airborne. The target is high and to the right, which in
// flight would call for a bank and a climb, so the zeros show that the ground run overrides the
// target. The nose comes up at some speed between 10 and 30 m/s.
TEST(Steer, OnThePlatformHoldsTheWingsLevelAndRotatesAtSpeed) {
  PlaneState rolling;
  rolling.position = {0, 0.5f, 10};
  rolling.velocity = {0, 0, 10};
  rolling.forwardSpeed = 10;
  StickCommand slow = Steer(rolling, {300, 80, 400});
  EXPECT_EQ(slow.roll, 0.0f);
  EXPECT_EQ(slow.yaw, 0.0f);
  EXPECT_EQ(slow.pitch, 0.0f);
  EXPECT_EQ(slow.throttle, 1.0f);
  rolling.forwardSpeed = 30;
  EXPECT_LT(Steer(rolling, {300, 80, 400}).pitch, 0.0f) << "nose up for the lift-off";
}

// The director with the shipped plane on the shipped platform, reading the
// plane as the autopilot does and feeding only the four input axes.
class DirectedFlightTest : public test::EngineFixture {
 protected:
  // The component types must be registered before LoadNow builds the prefabs from them. A failed
  // ASSERT in SetUp makes gtest skip the test body, so the flight never runs without its scene.
  void SetUp() override {
    ControlsPrefs::ResetForNewStore();
    RegisterAllTypes();
    engine::Value objects = engine::Value::MakeArray();
    for (const char* p : {"prefabs/flight/plane.json", "prefabs/flight/take_off_platform.json"})
      objects.Push(engine::Value::MakeObject({{"prefab", engine::Value(p)}}));
    // The plane's checkpoint burst lives in the level scenes.
    engine::Value burst = engine::Value::MakeArray();
    burst.Push(engine::Value::MakeObject({{"type", engine::Value("ParticleSystem")}}));
    objects.Push(engine::Value::MakeObject({{"name", engine::Value("CheckpointBurst")}, {"components", burst}}));
    engine::Value desc = engine::Value::MakeObject({{"objects", objects}});
    auto loader =
        std::make_shared<engine::SceneLoader>(std::getenv("VOLANT_ASSETS") ? std::getenv("VOLANT_ASSETS") : "assets");
    // A single build entry with no file: the builder below supplies the content from the
    // description in memory.
    Engine().scenes().SetBuildList({{0, "Flight", ""}});
    // The loader and the description are captured by value, so the builder stays usable after
    // SetUp has returned.
    Engine().scenes().SetBuilder([loader, desc](engine::Scene& scene, const engine::BuildScene&, std::string& err) {
      return loader->BuildFrom(scene, desc, "flight test scene", err);
    });
    std::string error;
    ASSERT_TRUE(Engine().scenes().LoadNow(0, &error)) << error;
  }
  void TearDown() override {
    ControlsPrefs::ResetForNewStore();
    test::EngineFixture::TearDown();
  }
};

TEST_F(DirectedFlightTest, FliesThePlaneThroughGatesWithClimbsAndTurnsBothWays) {
  Volant::autopilot::CourseView view(Engine());
  ASSERT_TRUE(view.FindPlane());
  view.Plane()->GetComponent<Volant::AirplaneUserControl>()->SetEnabled(true);
  auto& input = engine::InputSystem::Of(Engine());
  const Vector3 gates[] = {{0, 30, 400}, {200, 60, 700}, {500, 40, 700}, {700, 70, 400}, {450, 25, 150}, {0, 40, 0}};
  std::size_t next = 0;
  float closest = 1e9f;
  // Counted in game time, so a slow machine does not shorten the flight.
  double deadline = Engine().time().GameTime() + 120;
  // Each pass reads the plane, steers for the current gate, sets the axes and only then steps, so
  // the frame flies on fresh input. A gate that is never passed keeps `next` where it is until the
  // deadline, and the count after the loop then fails.
  while (next < std::size(gates) && Engine().time().GameTime() < deadline) {
    PlaneState s = view.ReadPlane();
    StickCommand c = Steer(s, gates[next]);
    input.SetAxis("Roll", c.roll);
    input.SetAxis("Pitch", c.pitch);
    input.SetAxis("Yaw", c.yaw);
    input.SetAxis("Throttle", c.throttle);
    Step();
    // Measured after the step, from the plane's new position. A plane at (1, 30, 405) flying north
    // past the gate at (0, 30, 400) sees it at (-1, 0, -5), against its velocity, so the gate
    // counts as passed.
    float d = (view.Plane()->transform().Position() - gates[next]).Magnitude();
    closest = std::min(closest, d);
    // Through the gate once past its plane, judged by the closest approach.
    if (d < 30 && Dot(gates[next] - view.Plane()->transform().Position(), view.ReadPlane().velocity) < 0) {
      EXPECT_LT(closest, 4.0f) << "gate " << next;
      ++next;
      // Without this reset the next gate would inherit this one's closest approach and pass its
      // check unearned.
      closest = 1e9f;
    }
    // The height is checked only after the first gate, because the flight starts on the platform
    // near the ground.
    if (next > 0) {
      ASSERT_GT(view.Plane()->transform().Position().y, 8.0f) << "well clear of the ground once up";
    }
  }
  EXPECT_EQ(next, std::size(gates)) << "all gates flown within two minutes";
}

}  // namespace

namespace {

// GoAround keeps state between calls, so the order of the Adjust calls matters. Only the position
// changes from here on: the plane keeps flying north with the gate behind it, and distance alone
// decides when it may turn back.
TEST(GoAround, AMissedGateCloseByIsLeftUntilThereIsRoomForAStraightApproach) {
  Volant::autopilot::GoAround around;
  PlaneState s = Cruising();  // at (0, 50, 0), flying north at 40 m/s
  const Vector3 ahead{30, 60, 100};
  EXPECT_EQ(around.Adjust(s, ahead), ahead) << "a gate ahead is flown to";
  EXPECT_FALSE(around.Active());

  const Vector3 missed{40, 60, -20};  // just passed, off to the right
  Vector3 instead = around.Adjust(s, missed);
  EXPECT_TRUE(around.Active());
  EXPECT_GT(instead.z, 300.0f) << "straight on, away from it";
  EXPECT_NEAR(instead.x, 0.0f, 1.0f);
  EXPECT_EQ(instead.y, missed.y) << "at the gate's height";
  // About 224 m from the gate, still too near. The substitute target must stay the same point
  // while the plane moves towards it.
  s.position = {0, 60, 200};
  EXPECT_EQ(around.Adjust(s, missed), instead) << "still too close to turn back";
  // About 352 m from the gate, so the distance that ends the go-around lies between these two
  // positions.
  s.position = {0, 60, 330};
  EXPECT_EQ(around.Adjust(s, missed), missed) << "far enough: back to the gate";
  EXPECT_FALSE(around.Active());
}

}  // namespace
