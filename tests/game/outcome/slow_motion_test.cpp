// The shared slow-down: the time scale and the physics step ease together on
// real time, and every way the ease can end gives the normal step back.
#include "outcome/slow_motion.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using Volant::EaseToStop;
using Volant::SlowMotion;

class Host : public engine::Behaviour {};

class SlowMotionTest : public test::EngineFixture {
 protected:
  engine::Time& Time() { return Engine().time(); }
  Host* host = Create("Host")->AddComponent<Host>();
};

TEST_F(SlowMotionTest, EasesScaleAndStepTogetherThenRequestsTheEndScale) {
  int done = 0;
  int steps = 0;
  Time().SetTimeScale(0.5f);  // e.g. a slow-motion trigger
  host->StartRoutine(EaseToStop(
      Engine(), SlowMotion{0.5f, Time().RequestedTimeScale(), 1.0f}, [&](float, float) { ++steps; }, [&] { ++done; }));
  EXPECT_EQ(steps, 1);  // the first step runs at once
  RunFor(2.0);
  EXPECT_LT(Time().TimeScale(), 0.5f * 0.5f);
  EXPECT_NEAR(Time().FixedDeltaTime(), 0.02f * Time().TimeScale(), 1e-6f);
  RunFor(3.0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Time().TimeScale(), 1.0f);
  EXPECT_EQ(Time().FixedDeltaTime(), 0.02f);
  EXPECT_NEAR(Time().RealTime(), 5.0, 1e-6);
}

TEST_F(SlowMotionTest, EveryEarlyEndGivesTheStepBackAndRequestsNormalTime) {
  enum class End { Stop, StopAll, DestroyHost, DeactivateHost };
  for (End end : {End::Stop, End::StopAll, End::DestroyHost, End::DeactivateHost}) {
    SCOPED_TRACE(static_cast<int>(end));
    Host* h = Create("H")->AddComponent<Host>();
    bool done = false;
    engine::RoutineHandle ease =
        h->StartRoutine(EaseToStop(Engine(), SlowMotion{1.5f, 1.0f, 0.0f}, {}, [&] { done = true; }));
    RunFor(0.5);
    ASSERT_LT(Time().FixedDeltaTime(), 0.019f);
    switch (end) {
      case End::Stop:
        h->StopRoutine(ease);
        break;
      case End::StopAll:
        h->StopAllRoutines();
        break;
      case End::DestroyHost:
        Engine().Destroy(&h->gameObject());
        break;
      case End::DeactivateHost:
        h->gameObject().SetActive(false);
        break;
    }
    Step(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(Time().FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time().TimeScale(), 1.0f);
  }
}

// Two eases at once (a second completion while the first still runs): the
// one that ends last restores the step, not the shortened step the second
// found when it began.
TEST_F(SlowMotionTest, OverlappingEasesNeverLeaveAShortenedStep) {
  host->StartRoutine(EaseToStop(Engine(), SlowMotion{0.5f, 1.0f, 1.0f}, {}, {}));
  RunFor(1.0);
  Host* second = Create("Second")->AddComponent<Host>();
  second->StartRoutine(EaseToStop(Engine(), SlowMotion{0.5f, Time().RequestedTimeScale(), 1.0f}, {}, {}));
  RunFor(1.0);
  ASSERT_LT(Time().FixedDeltaTime(), 0.015f);
  RunFor(8.0);
  EXPECT_EQ(Time().FixedDeltaTime(), 0.02f);
  EXPECT_EQ(Time().TimeScale(), 1.0f);
}

}  // namespace
