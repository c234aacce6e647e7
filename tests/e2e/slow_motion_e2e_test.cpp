// The slow-downs of the fuel-out failure and of the level completion give the
// physics step back however they end: a restart in the middle of one loads a
// level that runs at the normal step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

double Num(const engine::Value* v, const char* key) {
  return v->Find(key)->AsNumber();
}

VolantRun RunningDry() {
  VolantRun run;
  run.Arg("--invariants");
  run.Pref("level", 0)
      .Step(0.5, R"("call": "GameManager.StartGame")")
      .Step(1.5, R"("move": "Plane", "position": [0, 0.55, -1500])")
      .Step(1.6, R"("set": "FuelController.consumptionRate", "value": 20)");
  return run;
}

// Collects the four counted pickups of level 0; the slow-down starts at 1.9 s.
VolantRun CollectingEveryPickup() {
  VolantRun run;
  run.Arg("--invariants");
  run.Pref("level", 0).Step(0.5, R"("call": "GameManager.StartGame")");
  double t = 1.0;
  for (const char* p : {"[14, 27, 455]", "[-14, 29, 605]", "[14, 30, 755]", "[-14, 30, 905]"}) {
    run.Step(t, std::string(R"("move": "Plane", "position": )") + p);
    t += 0.3;
  }
  return run;
}

TEST(SlowMotionE2E, ARestartMidSlowDownLoadsALevelAtTheNormalStep) {
  struct Case {
    const char* name;
    VolantRun (*flight)();
    double at;
    const char* restart;
  } cases[] = {
      {"fuel-out, pause menu restart", RunningDry, 8.2, R"("call": "RestartLevelButton.Restart")"},
      {"fuel-out, fail menu restart", RunningDry, 8.2, R"("call": "GameManager.Retry")"},
      {"level complete, pause menu restart", CollectingEveryPickup, 3.0, R"("call": "RestartLevelButton.Restart")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VolantRun run = c.flight();
    run.Step(c.at, c.restart);
    RunResult r = run.Seconds(c.at + 2.0).Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The slow-down had shortened the step before the restart.
    bool shortened = false;
    for (const auto* l : r.Lines("fixeddt")) shortened |= Num(l, "rt") < c.at && Num(l, "value") < 0.019;
    EXPECT_TRUE(shortened);
    auto loads = r.Lines("scene", "op", "loaded");
    ASSERT_FALSE(loads.empty());
    EXPECT_GT(Num(loads.back(), "rt"), c.at) << "the level was loaded again";
    EXPECT_FLOAT_EQ(static_cast<float>(r.dump.Find("fixedDeltaTime")->AsNumber()), 0.02f);
    EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 1.0);
  }
}

}  // namespace
