/*
 * Runs coroutines on a host component and checks when they resume and what ends them. The routines
 * write markers into a log that the fixture owns, and the host adds "late" in its late step, so
 * the log shows where in a frame a routine resumed. Tests start a routine through the host, then
 * advance frames with Step or RunFor and compare the log, a counter or the engine's count of
 * running routines.
 */
#include "platform/core/routine.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using Log = std::vector<std::string>;

class Host : public engine::Behaviour {
 public:
  // Must be set before a routine that logs is started: only OnLateFrame checks it for null.
  Log* log = nullptr;
  engine::Routine Waits(float s) {
    log->push_back("begin");
    co_await engine::Wait(s);
    log->push_back("after-wait");
  }
  engine::Routine Realtime(float s) {
    co_await engine::WaitRealtime(s);
    log->push_back("after-realtime");
  }
  engine::Routine Frames() {
    log->push_back("f0");
    co_await engine::NextFrame();
    log->push_back("f1");
    co_await engine::EndOfFrame();
    log->push_back("eof");
  }
  engine::Routine Child() {
    log->push_back("child-begin");
    co_await engine::Wait(0.5f);
    log->push_back("child-end");
  }
  engine::Routine Parent() {
    log->push_back("parent-begin");
    // The child runs up to its first wait inside StartRoutine, so "child-begin" is logged before
    // the parent suspends. The parent resumes only once the child has finished.
    co_await StartRoutine(Child());
    log->push_back("parent-end");
  }
  engine::Routine Forever() {
    // The loop has no exit of its own. It gives way once per pass, so ticks grows only while the
    // routine is still being resumed.
    for (;;) {
      ++ticks;
      co_await engine::NextFrame();
    }
  }
  int ticks = 0;

 protected:
  void OnLateFrame() override {
    if (log) log->push_back("late");
  }
};

class RoutineTest : public test::EngineFixture {
 protected:
  Log log;
  Host* host = nullptr;
  void SetUp() override {
    host = Create("H")->AddComponent<Host>();
    host->log = &log;
    // One frame runs with the log attached, and its "late" line is cleared so that tests begin
    // with an empty log.
    Step();
    log.clear();
  }
};

TEST_F(RoutineTest, FirstPartRunsInsideStartAndScaledWaitFollowsTheTimeScale) {
  host->StartRoutine(host->Waits(1.0f));
  EXPECT_EQ(log, (Log{"begin"}));
  Engine().time().SetTimeScale(0.0f);
  RunFor(3.0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "after-wait"), 0);
  Engine().time().SetTimeScale(0.5f);
  // At half speed 1.9 s adds 0.95 s of game time, short of the 1 s wait. The next 0.2 s brings it
  // to 1.05 s. The 3 s at scale zero added nothing.
  RunFor(1.9);
  EXPECT_EQ(std::count(log.begin(), log.end(), "after-wait"), 0);
  RunFor(0.2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "after-wait"), 1);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
  Engine().time().SetTimeScale(0.0f);
  host->StartRoutine(host->Realtime(0.5f));
  RunFor(0.45);
  EXPECT_EQ(std::count(log.begin(), log.end(), "after-realtime"), 0);
  RunFor(0.1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "after-realtime"), 1);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirStages) {
  host->StartRoutine(host->Frames());
  EXPECT_EQ(log, (Log{"f0"}));
  Step();
  // Routines run before late steps; end-of-frame after them.
  EXPECT_EQ(log, (Log{"f0", "f1", "late", "eof"}));
}

TEST_F(RoutineTest, AwaitingARoutineStartedInsideARoutine) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(log, (Log{"parent-begin", "child-begin"}));
  RunFor(0.6);
  Log routineLines;
  // The host logs "late" in each frame that passes, so those lines are dropped before the order is
  // compared.
  for (auto& s : log)
    if (s != "late") routineLines.push_back(s);
  EXPECT_EQ(routineLines, (Log{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfTheHost) {
  host->StartRoutine(host->Forever());
  auto h = host->StartRoutine(host->Waits(10.0f));
  EXPECT_TRUE(h.IsRunning());
  Step(3);
  // A stopped routine must leave this number unchanged over the next three frames.
  int ticks = host->ticks;
  host->StopAllRoutines();
  EXPECT_FALSE(h.IsRunning());
  Step(3);
  EXPECT_EQ(host->ticks, ticks);
  EXPECT_EQ(Engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostAndWithItsObjectsDeactivation) {
  host->StartRoutine(host->Forever());
  host->gameObject().SetActive(false);
  // Checked without a step in between: deactivation ends the routine at once, and the host can
  // start a new one when active again.
  EXPECT_EQ(Engine().routines().CountFor(*host), 0u);
  host->gameObject().SetActive(true);
  auto h = host->StartRoutine(host->Forever());
  Engine().Destroy(&host->gameObject());
  Step(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAWarning) {
  host->gameObject().SetActive(false);
  auto h = host->StartRoutine(host->Forever());
  EXPECT_FALSE(h.Valid());
  EXPECT_TRUE(Logged("routine not started"));
}

TEST_F(RoutineTest, DelayedCallsRunOnScaledTimeAndDieWithTheHost) {
  int calls = 0;
  host->CallLater(1.0f, [&] { ++calls; });
  Engine().time().SetTimeScale(0.0f);
  RunFor(2.0);
  EXPECT_EQ(calls, 0);
  Engine().time().SetTimeScale(1.0f);
  RunFor(1.01);
  EXPECT_EQ(calls, 1);
  host->CallLater(0.1f, [&] { ++calls; });
  // Only the component is destroyed, not its object. The call would be due after 0.1 s, well
  // within the 0.5 s run.
  Engine().Destroy(host);
  RunFor(0.5);
  EXPECT_EQ(calls, 1);
}

}  // namespace
