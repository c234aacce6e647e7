// A revive the fail menu offers either works or says that no ad is
// available (Restart stays the way on); the rewarded ad is answered once, and
// the game resumes only once the ad no longer covers it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~ScopedEnv() { ::unsetenv(name_); }

 private:
  const char* name_;
};

// Level 0 flown dry fast: frozen on the fail menu from about 9.1 s.
VolantRun RunningDry() {
  VolantRun run;
  run.Arg("--invariants");
  run.Pref("level", 0)
      .Step(0.5, R"("call": "GameManager.StartGame")")
      .Step(1.5, R"("move": "Plane", "position": [0, 0.55, -1500])")
      .Step(1.6, R"("set": "FuelController.consumptionRate", "value": 20)");
  return run;
}

TEST(ReviveE2E, AReviveWorksOrSaysThatNoAdIsAvailable) {
  struct Case {
    const char* name;
    const char* sim;  // VOLANT_ADS_SIM
    double press;     // when Revive is pressed
    bool revived;
    const char* logged;  // a log line the outcome must leave ("" for none)
  } cases[] = {
      {"no ad ever loads", "rewardedLoadFailures=100", 10.0, false,
       "VOLANT RewardedAdsProvider: no rewarded ad is ready"},
      // Loads fail at about 0.6, 3.1 and 7.6 s; the retries wait 2, 4 and 8 s
      // and must not stand still while the fail menu freezes the game.
      {"the loads succeed while the menu is shown", "rewardedLoadFailures=3", 17.0, true,
       "VOLANT The ad was successfully shown."},
      {"the ad fails to display", "displayFailures=1", 10.0, false,
       "VOLANT RewardedAdsProvider: the rewarded ad failed to display with error code: -23"},
      {"the reward comes after the close", "reward=afterClose", 10.0, true, "VOLANT The ad was successfully shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv sim("VOLANT_ADS_SIM", c.sim);
    VolantRun run = RunningDry();
    run.Step(c.press, R"("call": "RevivePermissionProvider.RequestRevive")");
    RunResult r = run.Seconds(c.press + 8.0).Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.Events("OnReviveRequested").size(), 1u);
    EXPECT_EQ(r.Lines("log", "text", c.logged).size(), 1u);
    if (c.revived) {
      EXPECT_EQ(r.Events("OnReviveGranted").size(), 1u);
      EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 1.0);
      EXPECT_FALSE(Active(r, "FailMenuCanvas/FailMenu"));
    } else {
      EXPECT_TRUE(r.Events("OnReviveGranted").empty());
      EXPECT_EQ(r.Lines("log", "text", "VOLANT The ad failed to be shown.").size(), 1u);
      EXPECT_TRUE(Active(r, "FailMenuCanvas/FailMenu/NoAdNotice"));
      EXPECT_TRUE(r.Field("FailMenuCanvas/FailMenu/RestartButton", "Button", "interactable")->AsBool());
      EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 0.0);
    }
  }
}

// The reward is granted when the ad's countdown ends, a second before the ad
// closes: the game resumes only after the close.
TEST(ReviveE2E, TheGameResumesOnlyOnceTheAdHasClosed) {
  VolantRun run = RunningDry();
  run.Step(10.0, R"("call": "RevivePermissionProvider.RequestRevive")");
  RunResult r = run.Seconds(18.0).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto closed = r.Lines("log", "text", "Rewarded ad dismissed");
  auto granted = r.Events("OnReviveGranted");
  ASSERT_EQ(closed.size(), 1u);
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_GE(Num(granted[0], "f"), Num(closed[0], "f"));
  for (const auto* l : r.Lines("timescale")) {
    if (Num(l, "value") > 0.0 && Num(l, "rt") > 10.0) {
      EXPECT_GE(Num(l, "f"), Num(closed[0], "f"));
    }
  }
}

}  // namespace
