// The game under faults of the ad SDK, played by the autopilot with the
// invariants on: loads that always fail, shows that throw or fail to
// display, the reward reported before or after the close, and answers that
// arrive after the scene that asked is gone. Whatever the fault, the run
// ends clean, no revive is lost or granted twice, no flight gets stuck, and
// failed loads are retried for as long as the game runs, the back-off
// capped at 64 s.
//
// The default suite plays one short flight per fault (the fuel drains three
// times as fast, so the fail menu and its revive come quickly); with
// VOLANT_SOAK=1 each fault plays the whole game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/volant_run.h"
#include "reliability/e2e/pressable.h"

namespace {

using e2e::Num;
using e2e::RunResult;
using e2e::VolantRun;
using reliability::HasPressableControl;

bool Soak() {
  return std::getenv("VOLANT_SOAK") != nullptr;
}

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~ScopedEnv() { ::unsetenv(name_); }

 private:
  const char* name_;
};

RunResult PlayUnder(const char* faults) {
  ScopedEnv sim("VOLANT_ADS_SIM", faults);
  VolantRun run;
  run.Arg("--autopilot").Arg("--invariants").Step(0, R"("autopilot": {"pickups": false, "revive": true})");
  if (Soak()) {
    run.Seconds(3600);
  } else {
    run.Step(5, R"("set": "FuelController.consumptionRate", "value": 3)").Seconds(150);
  }
  return run.Run();
}

// Every grant answers a request, at most one per request, and comes in the
// frame of an ad shown to its end (or of a revive that needs no ad); every
// ad shown to its end grants one.
void ExpectRevivesKeptAndNeverDoubled(const RunResult& r) {
  auto requests = r.Events("OnReviveRequested");
  auto grants = r.Events("OnReviveGranted");
  auto finished = r.Lines("log", "text", "VOLANT The ad was successfully shown.");
  EXPECT_LE(grants.size(), requests.size());
  EXPECT_EQ(grants.size(), finished.size());
  std::size_t g = 0;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    double from = Num(requests[i], "f");
    double to = i + 1 < requests.size() ? Num(requests[i + 1], "f") : 1e18;
    int inWindow = 0;
    while (g < grants.size() && Num(grants[g], "f") < to) {
      EXPECT_GE(Num(grants[g], "f"), from) << "a grant without a request";
      ++inWindow;
      ++g;
    }
    EXPECT_LE(inWindow, 1) << "request " << i << " was granted " << inWindow << " times";
  }
  for (std::size_t i = 0; i < finished.size() && i < grants.size(); ++i)
    EXPECT_EQ(Num(finished[i], "f"), Num(grants[i], "f")) << "ad " << i << " and its revive";
}

void ExpectCleanRun(const RunResult& r) {
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.Lines("invariant").empty());
  auto flights = r.Lines("autopilot", "op", "flight");
  EXPECT_FALSE(flights.empty()) << "no flight ended";
  for (const auto* f : flights) EXPECT_NE(f->Find("outcome")->AsString(), "stuck") << f->ToJson();
  // Frozen is fine (a menu, the fail menu after a failed ad), frozen with
  // nothing left to press is a stall.
  if (r.dump.Find("timeScale")->AsNumber() == 0.0) {
    EXPECT_TRUE(HasPressableControl(r)) << "the game stalled";
  }
}

// Loads of one kind that never fill: the retries go on to the end, the
// delays growing to 64 s of game time and staying there.
void ExpectEndlessCappedRetries(const RunResult& r, const std::string& load, const std::string& failed) {
  auto loads = r.Lines("sdk", "op", load);
  auto failures = r.Lines("sdk", "event", failed);
  ASSERT_GE(loads.size(), 4u) << load;
  ASSERT_GE(failures.size(), loads.size() - 1) << failed;
  double longest = 0;
  for (std::size_t i = 0; i + 1 < loads.size(); ++i) {
    double delay = Num(loads[i + 1], "gt") - Num(failures[i], "gt");
    EXPECT_LE(delay, 64.0 + 2.0 / 60) << load << " retry " << i + 1;
    longest = std::max(longest, delay);
  }
  double end = r.dump.Find("gt")->AsNumber();
  // 2 + 4 + … + 32 s of back-off come before the first 64 s delay.
  if (end > 62.0 + 64.0 + 5.0) {
    EXPECT_GT(longest, 63.9) << "the back-off never reached its cap";
  }
  EXPECT_LT(end - Num(loads.back(), "gt"), 64.0 + 1.0) << load << " stopped being retried";
}

TEST(SdkFaultsE2E, AdLoadsThatAlwaysFailAreRetriedForEverAndNoRevivePassesWithoutAnAd) {
  RunResult r = PlayUnder("interstitialLoadFailures=1000000,rewardedLoadFailures=1000000");
  ExpectCleanRun(r);
  ExpectRevivesKeptAndNeverDoubled(r);
  EXPECT_TRUE(r.Events("OnReviveGranted").empty());
  ExpectEndlessCappedRetries(r, "LoadInterstitial", "OnInterstitialLoadFailedEvent");
  ExpectEndlessCappedRetries(r, "LoadRewardedAd", "OnRewardedAdLoadFailedEvent");
}

TEST(SdkFaultsE2E, ShowsThatThrowOrFailToDisplayNeverReviveAndNeverStall) {
  for (const char* faults : {"throwingShows=1000000", "displayFailures=1000000"}) {
    SCOPED_TRACE(faults);
    RunResult r = PlayUnder(faults);
    ExpectCleanRun(r);
    ExpectRevivesKeptAndNeverDoubled(r);
    EXPECT_FALSE(r.Events("OnReviveRequested").empty()) << "the fault was never met";
    EXPECT_TRUE(r.Events("OnReviveGranted").empty());
  }
}

TEST(SdkFaultsE2E, TheRewardReportedBeforeOrAfterTheCloseRevivesExactlyOnce) {
  for (const char* faults : {"reward=beforeClose", "reward=afterClose"}) {
    SCOPED_TRACE(faults);
    RunResult r = PlayUnder(faults);
    ExpectCleanRun(r);
    ExpectRevivesKeptAndNeverDoubled(r);
    EXPECT_FALSE(r.Events("OnReviveGranted").empty()) << "no revive was granted";
  }
}

TEST(SdkFaultsE2E, AnswersArrivingAfterTheirSceneIsGoneAreHarmless) {
  // Loads answer seconds later: level passes and retries reload the scene
  // with interstitial and rewarded callbacks still pending.
  RunResult r = PlayUnder("loadLatency=7,initLatency=3");
  ExpectCleanRun(r);
  ExpectRevivesKeptAndNeverDoubled(r);
}

}  // namespace
