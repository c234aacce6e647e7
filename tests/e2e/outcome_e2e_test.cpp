// The outcome of a flight through the real level scenes: fuel, the fuel-out
// failure and revive, a crash, the bounds, the checkpoint course and the
// pickup counter's completion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

using e2e::Num;
using e2e::RunResult;
using e2e::VolantRun;

// The first time-scale line with this value after real time `after`.
const engine::Value* ScaleLine(const RunResult& r, double value, double after) {
  for (const auto* l : r.Lines("timescale"))
    if (Num(l, "rt") > after && Num(l, "value") == value) return l;
  return nullptr;
}

// Takes off by lifting the plane off the platform (at least a second after it
// settled there) out of the bounds; the bounds put it back on the platform,
// where it rests for the rest of the run.
VolantRun LevelZeroTakingOffAt(double t) {
  VolantRun run;
  run.Pref("level", 0)
      .Step(0.5, R"("call": "GameManager.StartGame")")
      .Step(t, R"("move": "Plane", "position": [0, 0.55, -1500])");
  return run;
}

TEST(OutcomeE2E, DefaultTankWarnsAt75AndRunsOutAt100ThenTheFailSequenceFreezesOnTheMenu) {
  RunResult r = LevelZeroTakingOffAt(2.0).Seconds(106.5).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto takeOff = r.Events("OnTakeOffEvent");
  auto low = r.Events("OnFuelLowEvent");
  auto empty = r.Events("OnFuelEmptyEvent");
  ASSERT_EQ(takeOff.size(), 1u);
  ASSERT_EQ(low.size(), 1u);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_NEAR(Num(low[0], "gt") - Num(takeOff[0], "gt"), 75.0, 0.1);
  EXPECT_NEAR(Num(empty[0], "gt") - Num(takeOff[0], "gt"), 100.0, 0.1);
  // Leaving the bounds reset the plane without failing the level.
  EXPECT_FALSE(r.Active("Canvas/LevelFailed"));

  // One second of scaled time, then about ln 10 / 1.5 s of real time to the freeze.
  const engine::Value* frozen = ScaleLine(r, 0.0, Num(empty[0], "rt"));
  ASSERT_NE(frozen, nullptr);
  EXPECT_NEAR(Num(frozen, "rt") - Num(empty[0], "rt"), 1.0 + std::log(10.0) / 1.5, 0.1);
  EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 0.0);
  EXPECT_TRUE(r.Active("FailMenuCanvas/FailMenu"));
  EXPECT_EQ(r.FieldNum("FailMenuCanvas/FailMenu", "CanvasGroup", "alpha"), 1.0);
  EXPECT_LE(r.FieldNum("Outcome", "FuelController", "fuelAmount"), 0.0);
}

TEST(OutcomeE2E, BypassReviveRestoresTimeAndHalfATankAtTheEndOfTheRequestFrame) {
  RunResult r = LevelZeroTakingOffAt(1.5)
                    .Step(1.6, R"("set": "FuelController.consumptionRate", "value": 20)")
                    .Step(1.6, R"("set": "RevivePermissionProvider.bypassAdsProvider", "value": true)")
                    .Step(9.9, R"("set": "FuelController.consumptionRate", "value": 1)")
                    .Step(10.0, R"("call": "RevivePermissionProvider.RequestRevive")")
                    .Seconds(10.6)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto requested = r.Events("OnReviveRequested");
  auto granted = r.Events("OnReviveGranted");
  ASSERT_EQ(requested.size(), 1u);
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(Num(granted[0], "f"), Num(requested[0], "f"));
  // Frozen before the request; time scale 1 in the request's frame.
  ASSERT_NE(ScaleLine(r, 0.0, 0.0), nullptr);
  EXPECT_LT(Num(ScaleLine(r, 0.0, 0.0), "rt"), Num(requested[0], "rt"));
  const engine::Value* running = ScaleLine(r, 1.0, Num(requested[0], "rt") - 1e-6);
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(Num(running, "f"), Num(requested[0], "f"));
  EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 1.0);
  EXPECT_FALSE(r.Active("FailMenuCanvas/FailMenu"));
  // Half a tank, draining again (0.6 s at 1 % a second).
  double fuel = r.FieldNum("Outcome", "FuelController", "fuelAmount");
  EXPECT_LT(fuel, 0.5);
  EXPECT_GT(fuel, 0.49);
}

// The scenes revive through a rewarded ad of the ad service: watched to its
// end it grants the revive; closed early it forfeits it.
TEST(OutcomeE2E, ARewardedAdWatchedToTheEndRevivesAndOneClosedEarlyDoesNot) {
  for (bool closeEarly : {false, true}) {
    SCOPED_TRACE(closeEarly);
    VolantRun run = LevelZeroTakingOffAt(1.5);
    run.Step(1.6, R"("set": "FuelController.consumptionRate", "value": 20)")
        .Step(9.9, R"("set": "FuelController.consumptionRate", "value": 1)")
        .Step(10.0, R"("call": "RevivePermissionProvider.RequestRevive")");
    if (closeEarly) run.Step(11.0, R"("ads": "close")");
    RunResult r = run.Seconds(17).Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto requested = r.Events("OnReviveRequested");
    ASSERT_EQ(requested.size(), 1u);
    auto granted = r.Events("OnReviveGranted");
    if (closeEarly) {
      EXPECT_TRUE(granted.empty());
      EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 0.0);
      EXPECT_TRUE(r.Active("FailMenuCanvas/FailMenu"));
    } else {
      ASSERT_EQ(granted.size(), 1u);
      // The ad runs its course (seconds of real time) on the frozen game.
      EXPECT_GT(Num(granted[0], "rt") - Num(requested[0], "rt"), 3.0);
      EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 1.0);
      EXPECT_FALSE(r.Active("FailMenuCanvas/FailMenu"));
      EXPECT_EQ(r.Lines("log", "text", "VOLANT The ad was successfully shown.").size(), 1u);
    }
  }
}

TEST(OutcomeE2E, AHardLandingOnABuildingFailsTheLevel) {
  // A building of level 0 stands left of the runway's end; its roof is at about 34 m.
  RunResult r = VolantRun()
                    .Pref("level", 0)
                    .Step(0.5, R"("call": "GameManager.StartGame")")
                    .Step(1.0, R"("move": "Plane", "position": [-90, 64, 280])")
                    .Seconds(4)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.Active("Canvas/LevelFailed"));
  EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 0.0);
  EXPECT_EQ(r.PrefValue("level"), 0);
  // The crash clip and the hit clip both played (hit first).
  auto shots = r.Lines("audio", "op", "oneshot");
  ASSERT_GE(shots.size(), 2u);
}

TEST(OutcomeE2E, LeavingTheBoundsPutsThePlaneBackWithoutFailing) {
  RunResult r = VolantRun()
                    .Pref("level", 0)
                    .Step(0.5, R"("call": "GameManager.StartGame")")
                    .Step(1.0, R"("move": "Plane", "position": [0, 60, 2500])")
                    .Seconds(4)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_FALSE(r.Active("Canvas/LevelFailed"));
  EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 1.0);
  const engine::Value* plane = r.Object("Plane");
  ASSERT_NE(plane, nullptr);
  const auto& p = plane->Find("position")->Items();
  EXPECT_NEAR(p[0].AsNumber(), 0.0, 0.01);
  EXPECT_NEAR(p[2].AsNumber(), 0.0, 0.01);
  EXPECT_LT(p[1].AsNumber(), 1.0);
  EXPECT_EQ(r.FieldNum("Plane", "LevelBroundsTracker", "_currentSensorsCount"), 1.0);
}

TEST(OutcomeE2E, FlyingTheCourseInOrderPassesTheLevelASecondLaterAndTheNextRunLoadsTheOtherScene) {
  const char* gates[] = {"[0, 25, 380]", "[0, 28, 530]",    "[0, 30, 680]",    "[0, 30, 830]",
                         "[0, 30, 980]", "[115, 36, 1225]", "[335, 42, 1380]", "[555, 42, 1535]"};
  VolantRun run;
  run.Pref("level", 0).Step(0.5, R"("call": "GameManager.StartGame")");
  double t = 1.0;
  for (const char* g : gates) {
    run.Step(t, std::string(R"("move": "Plane", "position": )") + g);
    t += 0.15;  // quick, so the plane has not fallen far by the last gate
  }
  run.Step(t + 1.5, R"("call": "GameManager.Retry")");
  RunResult r = run.Seconds(t + 2.0).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  auto complete = r.Lines("log", "text", "levelComplete");
  ASSERT_EQ(complete.size(), 1u);
  auto passed = r.Lines("active", "object", "Canvas/LevelPassed");
  ASSERT_FALSE(passed.empty());
  EXPECT_NEAR(Num(passed[0], "gt") - Num(complete[0], "gt"), 1.0, 0.05);
  EXPECT_EQ(r.PrefValue("level"), 1);
  EXPECT_EQ(r.LoadedScenes(), (std::vector<std::string>{"Start", "Level1", "Level2"}));
}

TEST(OutcomeE2E, CollectingEveryCountedPickupSlowsTheGameAndLoadsTheNextScene) {
  const char* pickups[] = {"[14, 27, 455]", "[-14, 29, 605]", "[14, 30, 755]", "[-14, 30, 905]"};
  VolantRun run;
  run.Pref("level", 0).Step(0.5, R"("call": "GameManager.StartGame")");
  double t = 1.0;
  for (const char* p : pickups) {
    run.Step(t, std::string(R"("move": "Plane", "position": )") + p);
    t += 0.3;
  }
  RunResult r = run.Seconds(t + 6.5).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.Events("OnCollectEvent").size(), 4u);
  // The slow-down: the time scale falls on real time, then is 1 again before the load.
  auto scales = r.Lines("timescale");
  ASSERT_GE(scales.size(), 10u);
  double lowest = 1.0;
  for (const auto* s : scales) lowest = std::min(lowest, Num(s, "value"));
  EXPECT_LT(lowest, 0.15);
  EXPECT_EQ(Num(scales.back(), "value"), 1.0);
  auto loads = r.Lines("scene", "op", "loaded");
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back()->Find("name")->AsString(), "Level2");
  EXPECT_NEAR(Num(loads.back(), "rt") - Num(scales.front(), "rt"), std::log(10.0) / 0.5, 0.3);
  // The stored level is not touched by a pickup completion.
  EXPECT_EQ(r.PrefValue("level"), 0);
}

}  // namespace
