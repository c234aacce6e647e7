/*
 * Drives the engine's clock frame by frame and checks how time scale, fixed step and holds decide
 * game time and the number of physics steps. A counting component shows how many steps ran, and
 * its total carries on through a test, so each expected number includes the earlier runs. Settings
 * changed between runs affect only the time that follows.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class Counter : public engine::Behaviour {
 public:
  int physics = 0;

 protected:
  void OnPhysicsStep() override { ++physics; }
};

class TimeTest : public test::EngineFixture {};

// One second gives 1 / 0.02 = 50 steps, then 1 / 0.01 = 100 more, then 0.5 / 0.01 = 50 more at
// half speed, and none at scale zero.
TEST_F(TimeTest, PhysicsStepsFollowScaledTimeAndTheFixedStep) {
  auto* c = Create("C")->AddComponent<Counter>();
  RunFor(1.0);
  EXPECT_EQ(c->physics, 50);  // default 0.02 s
  Engine().time().SetFixedDeltaTime(0.01f);
  RunFor(1.0);
  EXPECT_EQ(c->physics, 150);
  Engine().time().SetTimeScale(0.5f);
  RunFor(1.0);
  EXPECT_EQ(c->physics, 200);
  Engine().time().SetTimeScale(0.0f);
  double gt = Engine().time().GameTime();
  RunFor(1.0);
  EXPECT_EQ(c->physics, 200);
  EXPECT_EQ(Engine().time().GameTime(), gt);
}

TEST_F(TimeTest, ClocksAndInvalidSettings) {
  Engine().time().SetTimeScale(0.25f);
  Step(60);
  EXPECT_NEAR(Engine().time().RealTime(), 1.0, 1e-9);
  EXPECT_NEAR(Engine().time().GameTime(), 0.25, 1e-6);
  EXPECT_FLOAT_EQ(Engine().time().UnscaledDeltaTime(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Engine().time().DeltaTime(), 0.25f / 60.0f);
  // Both values are refused: the earlier settings stay in force and each refusal logs one problem.
  Engine().time().SetTimeScale(-1.0f);
  Engine().time().SetFixedDeltaTime(0.0f);
  EXPECT_EQ(Engine().time().TimeScale(), 0.25f);
  EXPECT_EQ(Engine().time().FixedDeltaTime(), 0.02f);
  EXPECT_EQ(Problems().size(), 2u);
}

TEST_F(TimeTest, ALongFrameIsCappedInsteadOfSnowballing) {
  auto* c = Create("C")->AddComponent<Counter>();
  // Without a cap, 5 s at 0.02 s per step would need 250 steps in this one frame. The time beyond
  // the cap is dropped from game time too.
  Step(1, 5.0);
  EXPECT_LE(c->physics, engine::Engine::kMaxPhysicsStepsPerFrame);
  EXPECT_LT(Engine().time().GameTime(), 1.0);
}

// A switchable reason to freeze the game, like a menu shown or hidden.
class SwitchHold : public engine::TimeHold {
 public:
  bool on = false;
  bool HoldsTime() const override { return on; }
};

TEST_F(TimeTest, AHoldFreezesTheClocksWhateverScaleIsRequested) {
  engine::Time& time = Engine().time();
  auto* c = Create("C")->AddComponent<Counter>();
  SwitchHold hold;
  time.AddHold(hold);
  // Adding the same hold twice registers it once, so a single RemoveHold is enough.
  time.AddHold(hold);
  EXPECT_EQ(time.HoldCount(), 1u);
  RunFor(0.5);
  EXPECT_EQ(c->physics, 25);  // registered but not holding: nothing changes
  hold.on = true;
  EXPECT_EQ(time.TimeScale(), 0.0f);  // at once, not at the next frame
  double gt = time.GameTime();
  // While held, each request is remembered but the effective scale stays zero. The last one, 1.0,
  // is what the release brings back.
  for (float requested : {1.0f, 0.5f, 0.0f, 1.0f}) {
    time.SetTimeScale(requested);
    EXPECT_EQ(time.RequestedTimeScale(), requested);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    RunFor(0.5);
  }
  EXPECT_EQ(time.GameTime(), gt);
  EXPECT_EQ(c->physics, 25);
  hold.on = false;  // the last request takes effect when the hold lets go
  EXPECT_EQ(time.TimeScale(), 1.0f);
  RunFor(0.5);
  EXPECT_EQ(c->physics, 50);
  hold.on = true;
  // Removed while still holding, which must free the clock as well. The hold is a local that dies
  // before the engine does, so it must not stay registered.
  time.RemoveHold(hold);
  EXPECT_EQ(time.TimeScale(), 1.0f);
  EXPECT_EQ(time.HoldCount(), 0u);
}

TEST_F(TimeTest, TheFixedStepScaleShortensTheStepAndOneRestoresTheBase) {
  engine::Time& time = Engine().time();
  auto* c = Create("C")->AddComponent<Counter>();
  time.SetFixedDeltaTime(0.01f);
  time.SetFixedStepScale(0.5f);
  EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.005f);
  EXPECT_FLOAT_EQ(time.BaseFixedDeltaTime(), 0.01f);
  RunFor(1.0);
  EXPECT_EQ(c->physics, 200);
  // Factors are clamped: 0 and -3 become 0.005, 7 becomes 1, and 0.25 passes unchanged. This 0.005
  // is a factor, not the step length of the same value above.
  struct Case {
    float factor, applied;
  } cases[] = {{0.0f, 0.005f}, {-3.0f, 0.005f}, {7.0f, 1.0f}, {0.25f, 0.25f}};
  for (const Case& k : cases) {
    time.SetFixedStepScale(k.factor);
    EXPECT_FLOAT_EQ(time.FixedStepScale(), k.applied) << k.factor;
  }
  // The factor applies to the base step and does not build up over calls, so 1 gives back exactly
  // 0.01.
  time.SetFixedStepScale(1.0f);
  EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.01f);
}

}  // namespace
