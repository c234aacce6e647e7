// NovicePilot: a newcomer's decisions from what the screen shows, acted on
// 0.3 s late, as key taps.
#include "autopilot/novice_pilot.h"

#include <gtest/gtest.h>

namespace {

using Volant::autopilot::NoviceHold;
using Volant::autopilot::NovicePilot;
using Volant::autopilot::ScreenSight;

// Time between two calls of Step; the index of a hold in a Watch result times this is the moment
// it was returned, so index 18 is 0.3 s.
constexpr double kFrame = 1.0 / 60.0;

// A level flight with a ring in view, `x` across the screen, far ahead.
ScreenSight Flying(double t, float x, float distance = 300) {
  ScreenSight s;
  s.time = t;
  s.ringShown = true;
  s.ring = 2;
  s.inView = true;
  s.screenX = x;
  s.distance = distance;
  // Ring and plane share one height here, so a test that changes something else starts from a
  // level approach.
  s.ringAltitude = 30;
  s.altitude = 30;
  s.speed = 38;
  s.onGround = false;
  return s;
}

// Feeds the same look from t = 0 for `seconds` and returns the holds.
std::vector<NoviceHold> Watch(NovicePilot& pilot, const ScreenSight& look, double seconds) {
  std::vector<NoviceHold> holds;
  for (double t = 0; t < seconds; t += kFrame) {
    // The look's own time is overwritten, so the first argument of Flying does not matter to a
    // look passed in here.
    ScreenSight s = look;
    s.time = t;
    holds.push_back(pilot.Step(s));
  }
  return holds;
}

TEST(NovicePilotTest, ReactsOnlyAfterItsReactionDelay) {
  NovicePilot pilot;
  auto holds = Watch(pilot, Flying(0, 0.6f), 0.6);
  // Stays -1 if no roll comes; the ASSERT below then ends the test before it is used as an index.
  int firstRoll = -1;
  for (std::size_t i = 0; i < holds.size(); ++i)
    if (holds[i].roll != 0) {
      firstRoll = static_cast<int>(i);
      break;
    }
  ASSERT_GE(firstRoll, 0) << "a ring far to the right is turned to";
  // With a delay of 0.3 s the roll has to begin at about frame 18 or 19. The 1e-6 forgives
  // rounding when 18 frames come out a hair under the delay.
  EXPECT_GE(firstRoll * kFrame, pilot.Tuning().reactionDelay - 1e-6);
  EXPECT_LT(firstRoll * kFrame, pilot.Tuning().reactionDelay + 2 * kFrame);
  EXPECT_EQ(holds[firstRoll].roll, 1);
}

TEST(NovicePilotTest, LeansTowardsTheRingsSideOnlyWhileItsLeanFallsShort) {
  struct Case {
    float screenX, lean, distance;
    bool inView;
    int roll;  // the key held once the look has reached it
    const char* why;
  } cases[] = {
      {0.5f, 0, 300, true, 1, "ring to the right, wings level: tap right"},
      {-0.5f, 0, 300, true, -1, "ring to the left: tap left"},
      {0.5f, 44, 300, true, 0, "already leaning as far as it wants: let go"},
      {0.02f, 0, 300, true, 0, "ring in the middle: straight on"},
      {0.5f, 0, 20, true, 0, "close to the ring: no new turn"},
      {1, 0, 400, false, 1, "off screen to the right: turn right"},
      {-1, 0, 400, false, -1, "off screen to the left: turn left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new pilot for each case, so no look or lean from the case before carries over.
    NovicePilot pilot;
    ScreenSight look = Flying(0, c.screenX, c.distance);
    look.leanDeg = c.lean;
    look.inView = c.inView;
    // 0.4 s outlasts the 0.3 s reaction delay, so the last hold is already an answer to this look.
    auto holds = Watch(pilot, look, 0.4);
    EXPECT_EQ(holds.back().roll, c.roll);
  }
}

TEST(NovicePilotTest, ARingMissedCloseByIsLeftBehindBeforeTurningBack) {
  NovicePilot pilot;
  ScreenSight look = Flying(0, 1, 100);
  look.inView = false;
  auto holds = Watch(pilot, look, 0.5);
  EXPECT_EQ(holds.back().roll, 0) << "flies straight on while the ring is close behind";
  EXPECT_EQ(pilot.WantedLeanDeg(), 0.0f);
  // The clock goes on from where Watch stopped, so time keeps rising for the same pilot.
  double t = 0.5;
  // 40 frames are about 0.67 s, longer than the reaction delay, so the new distance has been acted
  // on by the end.
  for (int i = 0; i < 40; ++i, t += kFrame) {
    look.time = t;
    look.distance = 400;  // far enough now
    pilot.Step(look);
  }
  EXPECT_GT(pilot.WantedLeanDeg(), 0.0f) << "turns back once far enough";
}

TEST(NovicePilotTest, HoldsTheNoseAtTheRingsHeightAndPullsUpNearTheWater) {
  struct Case {
    float elevation, altitude, nose;
    int pitch;
    const char* why;
  } cases[] = {
      {8, 30, 0, -1, "ring above the way ahead: nose up"},
      {-8, 30, 0, 1, "ring below: nose down"},
      {0, 30, 0, 0, "ring on the way ahead: leave the nose"},
      {-8, 8, 0, -1, "the water close below: pull up whatever the ring says"},
      {8, 30, 20, 0, "the nose already steep: no more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    NovicePilot pilot;
    ScreenSight look = Flying(0, 0);
    look.elevationDeg = c.elevation;
    look.altitude = c.altitude;
    look.noseDeg = c.nose;
    // The whole run is searched for each key, because a tapped key may be up in the last frame. A
    // case with pitch 0 therefore demands that neither key is pressed at any time.
    bool up = false, down = false;
    for (const NoviceHold& h : Watch(pilot, look, 0.8)) {
      up = up || h.pitch < 0;
      down = down || h.pitch > 0;
    }
    EXPECT_EQ(up, c.pitch < 0);
    EXPECT_EQ(down, c.pitch > 0);
  }
}

TEST(NovicePilotTest, OnThePlatformItOpensTheThrottleAndLiftsTheNoseOnceFast) {
  NovicePilot pilot;
  ScreenSight look = Flying(0, 0.3f);
  look.onGround = true;
  look.speed = 10;
  auto slow = Watch(pilot, look, 1.0);
  // The first hold belongs to t = 0, so the throttle opens without waiting for the reaction delay.
  EXPECT_TRUE(slow.front().throttleUp);
  for (const NoviceHold& h : slow) {
    EXPECT_EQ(h.roll, 0) << "no steering on the platform";
    EXPECT_EQ(h.pitch, 0) << "too slow to lift off";
  }
  NovicePilot fast;
  look.speed = 25;
  EXPECT_EQ(Watch(fast, look, 0.5).back().pitch, -1);
  // Only the last hold of these 3 s is checked, so the exact moment of letting go is left open.
  EXPECT_FALSE(Watch(fast, look, 3.0).back().throttleUp) << "the throttle is let go after a while (the lever stays)";
}

}  // namespace
