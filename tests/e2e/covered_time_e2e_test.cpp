// Game time never runs behind a menu that covers the game, whoever writes
// the time scale: the pause, the end panels, the settings screen and the
// fully faded-in fail menu each hold the game still, and a revive resumes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

bool Active(const RunResult& r, const std::string& path) {
  const engine::Value* o = r.Object(path);
  return o && o->Find("activeInHierarchy")->AsBool();
}

double Num(const engine::Value* v, const char* key) {
  return v->Find(key)->AsNumber();
}

// Scaled game time at the script step that ran at real time `at`; -1 if none.
double GameTimeAt(const RunResult& r, double at) {
  for (const auto* l : r.Lines("script"))
    if (Num(l, "rt") >= at - 1e-6) return Num(l, "gt");
  return -1;
}

// A flight of level 0 whose tank runs dry fast: take-off at 1.5 s, empty at
// about 6.6 s, the slow-down from about 7.6 s, frozen on the fail menu from
// about 9.1 s (real time).
VolantRun RunningDry() {
  VolantRun run;
  run.Arg("--invariants");
  run.Pref("level", 0)
      .Step(0.5, R"("call": "GameManager.StartGame")")
      .Step(1.5, R"("move": "Plane", "position": [0, 0.55, -1500])")
      .Step(1.6, R"("set": "FuelController.consumptionRate", "value": 20)")
      .Step(1.6, R"("set": "RevivePermissionProvider.bypassAdsProvider", "value": true)");
  return run;
}

struct Case {
  const char* name;
  std::vector<std::pair<double, std::string>> steps;
  bool frozen;        // from the marker step (at `marker`) to the end, 1 s later
  const char* shown;  // the panel shown at the end ("" for none)
  double marker = 12.0;
};

TEST(CoveredTimeE2E, NoMenuThatCoversTheGameLetsGameTimeRun) {
  const Case cases[] = {
      {"pause during the slow-down, resume once the fail menu is in",
       {{8.0, R"("call": "PauseController.Pause")"}, {11.0, R"("call": "PauseController.Unpause")"}},
       true,
       "FailMenuCanvas/FailMenu"},
      {"pause during the slow-down, still paused",
       {{8.0, R"("call": "PauseController.Pause")"}},
       true,
       "PauseCanvas/PausePanel"},
      {"crash during the slow-down, then a revive",
       {{8.0, R"("call": "GameManager.LevelFail")"}, {10.0, R"("call": "RevivePermissionProvider.RequestRevive")"}},
       true,
       "Canvas/LevelFailed"},
      {"resume pressed on the frozen fail menu",
       {{10.0, R"("call": "PauseController.Unpause")"}},
       true,
       "FailMenuCanvas/FailMenu"},
      {"settings opened and closed while paused",
       {{3.0, R"("call": "PauseController.Pause")"},
        {3.5, R"("call": "Setting.OnSettingOpen")"},
        {4.0, R"("call": "Setting.OnSettingClose")"}},
       true,
       "PauseCanvas/PausePanel",
       4.5},
      {"revive on the frozen fail menu", {{10.0, R"("call": "RevivePermissionProvider.RequestRevive")"}}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VolantRun run = RunningDry();
    for (const auto& [at, step] : c.steps) run.Step(at, step);
    // A step that changes nothing: its trace line tells the game time then.
    run.Step(c.marker, R"("set": "FuelController.pickupFuelAmount", "value": 0.25)");
    RunResult r = run.Seconds(c.marker + 1.0).Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const double atMarker = GameTimeAt(r, c.marker);
    ASSERT_GE(atMarker, 0.0);
    if (c.frozen) {
      EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 0.0);
      EXPECT_EQ(Num(&r.dump, "gt"), atMarker) << "game time ran behind the menu";
      EXPECT_TRUE(Active(r, c.shown));
    } else {
      EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 1.0);
      EXPECT_NEAR(Num(&r.dump, "gt") - atMarker, 1.0, 0.05);
      EXPECT_FALSE(Active(r, "FailMenuCanvas/FailMenu"));
      EXPECT_FALSE(Active(r, "Canvas/LevelFailed"));
    }
  }
}

// While the pause panel is shown, the time scale in effect is 0: the
// slow-down that the pause interrupted writes its scale, but none of its
// values reaches the clock.
TEST(CoveredTimeE2E, APausedPanelNeverShowsWhileTimeRuns) {
  VolantRun run = RunningDry();
  run.Step(8.0, R"("call": "PauseController.Pause")").Step(11.0, R"("call": "PauseController.Unpause")");
  RunResult r = run.Seconds(11.5).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto shown = r.Lines("active", "object", "PauseCanvas/PausePanel");
  ASSERT_EQ(shown.size(), 2u);
  const double from = Num(shown[0], "f"), to = Num(shown[1], "f");
  std::vector<double> scalesWhilePaused;
  for (const auto* l : r.Lines("timescale"))
    if (Num(l, "f") >= from && Num(l, "f") < to) scalesWhilePaused.push_back(Num(l, "value"));
  EXPECT_EQ(scalesWhilePaused, std::vector<double>{0.0});
}

}  // namespace
