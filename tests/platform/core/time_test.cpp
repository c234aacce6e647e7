/*
 * Runs the engine for set spans of frame time and checks how its clock turns them into scaled game
 * time and fixed physics steps. A behaviour counts its physics callbacks, and the tests compare
 * that count with the time passed. Settings and counts carry over within a test, so later
 * expectations build on earlier ones.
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

TEST_F(TimeTest, PhysicsStepsFollowScaledTimeAndTheFixedStep) {
  auto* c = Create("C")->AddComponent<Counter>();
  RunFor(1.0);
  EXPECT_EQ(c->physics, 50);  // default 0.02 s
  Engine().time().SetFixedDeltaTime(0.01f);
  RunFor(1.0);
  EXPECT_EQ(c->physics, 150);
  Engine().time().SetTimeScale(0.5f);
  RunFor(1.0);
  // Half scale turns 1.0 s into 0.5 s of game time: 0.5 / 0.01 adds 50 steps.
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
  Engine().time().SetTimeScale(-1.0f);
  Engine().time().SetFixedDeltaTime(0.0f);
  EXPECT_EQ(Engine().time().TimeScale(), 0.25f);
  EXPECT_EQ(Engine().time().FixedDeltaTime(), 0.02f);
  // One report for each refused setter.
  EXPECT_EQ(Problems().size(), 2u);
}

TEST_F(TimeTest, ALongFrameIsCappedInsteadOfSnowballing) {
  auto* c = Create("C")->AddComponent<Counter>();
  // At 0.02 s a step, 5 s would need 250 steps.
  Step(1, 5.0);
  EXPECT_LE(c->physics, engine::Engine::kMaxPhysicsStepsPerFrame);
  EXPECT_LT(Engine().time().GameTime(), 1.0);
}

}  // namespace
