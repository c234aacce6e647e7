// The newcomer's layer in the real game: the guidance to the shown ring, the
// in-flight read-outs against the game's own state, the warnings before the
// bounds reset and the empty tank, the level summary with best time and
// stars, the level select, the first-flight prompts, and the display kept
// out of sight under the end panels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

// The menu's Play button takes clicks once the menu has faded in; the camera
// has settled behind the plane about ten seconds after Play.
constexpr double kPlay = 6.0;
constexpr double kSettled = kPlay + 10.5;

double Num(const engine::Value* v) {
  return v ? v->AsNumber() : NAN;
}
double Num(const engine::Value* line, const char* key) {
  return Num(line->Find(key));
}

bool Active(const RunResult& r, const std::string& path) {
  const engine::Value* o = r.Object(path);
  return o && o->Find("activeInHierarchy")->AsBool();
}

std::string TextOf(const RunResult& r, const std::string& path) {
  const engine::Value* v = r.Field(path, "Text", "text");
  return v ? v->AsString() : std::string("<none>");
}

double Item(const engine::Value* v, int i) {
  return v ? v->Items()[static_cast<std::size_t>(i)].AsNumber() : NAN;
}

// Scaled game time of the first "active" line of `object` with this value; -1 when none.
double ActiveAt(const RunResult& r, const std::string& object, bool on) {
  for (const auto* l : r.Lines("active", "object", object))
    if (l->Find("value")->AsBool() == on) return Num(l, "gt");
  return -1;
}

std::string Clock(double seconds) {
  const long tenths = static_cast<long>(std::floor(seconds * 10.0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return buf;
}

const char* kGates[] = {"[0, 25, 380]", "[0, 28, 530]",    "[0, 30, 680]",    "[0, 30, 830]",
                        "[0, 30, 980]", "[115, 36, 1225]", "[335, 42, 1380]", "[555, 42, 1535]"};

// Level 0 from the Play button, the throttle full as soon as the player has
// the plane (Play + 5 s; it takes off about 3 s later and flies straight on),
// then moved through the first `gates` rings from `start`.
constexpr double kFlying = kPlay + 9.5;
VolantRun FlyGates(int gates, double start = kFlying) {
  VolantRun run;
  run.Pref("level", 0).Step(kPlay, R"("click": "PlayButton")");
  run.Step(kPlay + 5.0, R"("axis": "Throttle", "value": 1)");
  double t = start;
  for (int i = 0; i < gates; ++i) {
    run.Step(t, std::string(R"("move": "Plane", "position": )") + kGates[i]);
    t += 0.15;
  }
  return run;
}

TEST(HudE2E, TheIndicatorPointsAtTheShownRingOnAndOffScreen) {
  // The plane rests on the platform turned by `yaw`; ring 0 lies 381 m ahead
  // of the start, along +Z. The headless screen is 1920 × 1080 and the
  // arrow keeps 90 units from the edge; at the right edge it stands clear
  // of the touch throttle lever (the headless run is in the mobile mode).
  struct Case {
    const char* what;
    int yaw;
    bool onScreen;
    double bearing;  // degrees, counter-clockwise from the right
    double x, y;     // where the arrow sits (NAN: not checked)
  } cases[] = {
      {"ahead", 0, true, 90, NAN, NAN},
      {"to the left", 90, false, 180, 90, NAN},
      {"to the right", -90, false, 0, NAN, NAN},
      {"behind, a little to the left", 170, false, 180, 90, NAN},
      {"behind, a little to the right", -170, false, 0, NAN, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r =
        VolantRun()
            .Pref("level", 0)
            .Pref("Onboarding_Throttle", 1)
            .Step(kPlay, R"("click": "PlayButton")")
            .Step(kSettled - 5, std::string(R"("move": "Plane", "position": [0, 0.55, 0], "rotation": [0, )") +
                                    std::to_string(c.yaw) + ", 0]")
            .Seconds(kSettled + 4)
            .Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const double shown = Num(r.Field("Levels/Level0", "LevelManger", "currenCheckPoin")) - 1;
    EXPECT_EQ(Num(r.Field("FlightHud", "CheckpointGuide", "target")), shown);
    EXPECT_EQ(r.Field("FlightHud", "CheckpointGuide", "onScreen")->AsBool(), c.onScreen);
    EXPECT_EQ(Active(r, "FlightHud/RingMarker"), c.onScreen);
    EXPECT_EQ(Active(r, "FlightHud/RingArrow"), !c.onScreen);
    double bearing = Num(r.Field("FlightHud", "CheckpointGuide", "bearing"));
    double diff = std::remainder(bearing - c.bearing, 360.0);
    EXPECT_LT(std::fabs(diff), 25.0) << "bearing " << bearing;
    const std::string distance = c.onScreen ? "FlightHud/RingMarker/Distance" : "FlightHud/RingArrow/Distance";
    EXPECT_EQ(TextOf(r, distance), "381 m");
    if (c.onScreen) {
      const engine::Value* at = r.Field("FlightHud/RingMarker", "RectTransform", "anchoredPosition");
      const engine::Value* ring = r.Field("FlightHud", "CheckpointGuide", "screenPoint");
      // On the ring: straight above its centre and clear of it, or hanging
      // below it where the course read-out at the top leaves no room above.
      EXPECT_NEAR(Item(at, 0), Item(ring, 0), 2.0);
      const bool below = r.Field("FlightHud", "CheckpointGuide", "markerBelow")->AsBool();
      const double clear = below ? Item(ring, 1) - Item(at, 1) : Item(at, 1) - Item(ring, 1);
      EXPECT_GT(clear, 5) << (below ? "below" : "above");
      EXPECT_LT(clear, 100) << (below ? "below" : "above");
      EXPECT_NEAR(Item(at, 0), 960, 60) << "ring 0 is straight ahead";
      EXPECT_GT(Item(at, 1), 540) << "and above the plane";
    } else {
      const engine::Value* at = r.Field("FlightHud/RingArrow", "RectTransform", "anchoredPosition");
      if (!std::isnan(c.x)) {
        EXPECT_NEAR(Item(at, 0), c.x, 1.0);
      }
      if (c.bearing == 0) {
        // Right of the centre, and the head (70 units wide) left of the lever.
        const engine::Value* lever = r.Field("FlightControls/Throttle", "RectTransform", "anchorMin");
        ASSERT_TRUE(Active(r, "FlightControls/Throttle"));
        EXPECT_GT(Item(at, 0), 960);
        EXPECT_LT(Item(at, 0) + 35, Item(lever, 0) * 1920) << "the arrow covers the throttle lever";
      }
      if (!std::isnan(c.y)) {
        EXPECT_NEAR(Item(at, 1), c.y, 1.0);
      }
      // The head (drawn pointing up) is turned to the bearing.
      const engine::Value* head = r.Object("FlightHud/RingArrow/Head");
      ASSERT_NE(head, nullptr);
      double turn = Item(head->Find("rotation"), 2);
      EXPECT_LT(std::fabs(std::remainder(turn - (bearing - 90), 360.0)), 1.0) << turn;
    }
    // The faint preview stands on the ring after the shown one.
    const engine::Value* preview = r.Object("RingPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->Find("activeInHierarchy")->AsBool());
    EXPECT_NEAR(Item(preview->Find("position"), 2), 530, 0.01);
  }
}

TEST(HudE2E, TakingTheShownRingMovesTheGuidanceToTheNextAndTheFlownCourseHidesIt) {
  RunResult r = FlyGates(2).Seconds(kFlying + 1).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Num(r.Field("Levels/Level0", "LevelManger", "currenCheckPoin")), 3);
  EXPECT_EQ(Num(r.Field("FlightHud", "CheckpointGuide", "target")), 2);
  EXPECT_NEAR(Item(r.Object("RingPreview")->Find("position"), 2), 830, 0.01);

  RunResult flown = FlyGates(8).Seconds(kFlying + 1.5).Run();
  ASSERT_EQ(flown.exitCode, 0) << flown.stderrText;
  EXPECT_EQ(Num(flown.Field("FlightHud", "CheckpointGuide", "target")), -1);
  EXPECT_FALSE(Active(flown, "FlightHud/RingMarker"));
  EXPECT_FALSE(Active(flown, "FlightHud/RingArrow"));
  EXPECT_FALSE(Active(flown, "RingPreview"));
}

TEST(HudE2E, TheReadOutsMatchTheGameState) {
  RunResult r =
      FlyGates(3).Step(kFlying + 0.6, R"("move": "Plane", "position": [14, 27, 455])").Seconds(kFlying + 1.6).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const double current = Num(r.Field("Levels/Level0", "LevelManger", "currenCheckPoin"));
  const double total = Num(r.Field("Levels/Level0", "LevelManger", "totalCheckpoints"));
  ASSERT_EQ(total, 8);
  EXPECT_EQ(TextOf(r, "FlightHud/Rings"), std::to_string(static_cast<int>(current) - 1) + "/8");
  EXPECT_EQ(TextOf(r, "FlightHud/Rings"), "3/8");
  ASSERT_EQ(r.Events("OnCollectEvent").size(), 1u);
  EXPECT_EQ(TextOf(r, "FlightHud/Pickups"), "1/4");
  const double fuel = Num(r.Field("Outcome", "FuelController", "fuelAmount"));
  // The pickup filled the tank past full; the read-out stops at 100 %, like the bar.
  EXPECT_GT(fuel, 1.0);
  EXPECT_EQ(TextOf(r, "FlightHud/FuelGauge/Percent"), "100%");
  // The plane's own speed label is the HUD's speed read-out.
  const double speed = Num(r.Field("Plane", "AeroplaneController", "ForwardSpeed"));
  EXPECT_EQ(TextOf(r, "FlightHud/Speed"), std::to_string(static_cast<int>(speed) * 3) + " KTS");
  // The clock runs from the take-off.
  auto takeOff = r.Events("OnTakeOffEvent");
  ASSERT_EQ(takeOff.size(), 1u);
  const double elapsed = Num(r.Field("FlightHud", "FlightRecord", "elapsed"));
  EXPECT_NEAR(elapsed, Num(r.dump.Find("rt")) - Num(takeOff[0], "rt"), 0.05);
  EXPECT_EQ(TextOf(r, "FlightHud/Time"), Clock(elapsed));
  // The fuel gauge shows, and well above a quarter tank warns of nothing.
  EXPECT_GT(Num(r.Field("FlightHud/FuelGauge", "CanvasGroup", "alpha")), 0.9);
  EXPECT_FALSE(Active(r, "FlightHud/LowFuel"));
}

TEST(HudE2E, LowFuelIsWarnedOfWhenTheTankFallsBelowAQuarter) {
  RunResult r = FlyGates(0)
                    .Step(kFlying - 1, R"("set": "FuelController.consumptionRate", "value": 20)")
                    .Seconds(kFlying + 3.5)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto low = r.Events("OnFuelLowEvent");
  ASSERT_EQ(low.size(), 1u);
  const double warned = ActiveAt(r, "FlightHud/LowFuel", true);
  ASSERT_GT(warned, 0);
  EXPECT_NEAR(warned, Num(low[0], "gt"), 0.05) << "shown in the frame the tank falls below a quarter";
  EXPECT_TRUE(Active(r, "FlightHud/LowFuel"));
  const double fuel = Num(r.Field("Outcome", "FuelController", "fuelAmount"));
  ASSERT_LT(fuel, 0.25);
  EXPECT_EQ(TextOf(r, "FlightHud/FuelGauge/Percent"), std::to_string(static_cast<int>(std::lround(fuel * 100))) + "%");
}

TEST(HudE2E, TurnBackShowsWellBeforeTheBoundsPutThePlaneBack) {
  // Level 0's area reaches x = -260; the plane flies there at 40 m/s from
  // x = -50, so it is 150 m from the edge after about 1.5 s and leaves
  // after about 5 s.
  RunResult r = FlyGates(0)
                    .Step(kFlying, R"("move": "Plane", "position": [-50, 60, 700], "rotation": [0, -90, 0])")
                    .Step(kFlying, R"("set": "Rigidbody.useGravity", "value": false, "object": "Plane")")
                    .Step(kFlying + 0.02, R"("set": "Rigidbody.velocity", "value": [-40, 0, 0], "object": "Plane")")
                    .Seconds(kFlying + 9)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const double warned = ActiveAt(r, "FlightHud/TurnBack", true);
  const double edgeShown = ActiveAt(r, "BoundsEdge", true);
  auto resets = r.Lines("audio", "clip", "synth:revive");
  ASSERT_FALSE(resets.empty()) << "the plane left the bounds";
  const double left = Num(resets[0], "gt");
  ASSERT_GT(warned, kFlying);
  EXPECT_LT(warned, left - 2.0) << "the warning comes well before the plane leaves";
  EXPECT_NEAR(edgeShown, warned, 0.05);
  EXPECT_FALSE(Active(r, "Canvas/LevelFailed"));
  // Back at the start the warning is gone.
  EXPECT_FALSE(Active(r, "FlightHud/TurnBack"));
  EXPECT_LT(std::fabs(Item(r.Object("Plane")->Find("position"), 0)), 1.0);
  EXPECT_LT(Item(r.Object("Plane")->Find("position"), 2), 150.0);
}

TEST(HudE2E, ThePassIsSummarisedAndItsBestTimeAndStarsStoredAndShownOnTheLevelSelect) {
  VolantRun first = FlyGates(8);
  RunResult r = first.Seconds(kFlying + 3).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_TRUE(Active(r, "Canvas/LevelPassed"));
  const double elapsed = Num(r.Field("FlightHud", "FlightRecord", "elapsed"));
  EXPECT_GT(elapsed, 1.0);
  EXPECT_LT(elapsed, 4.0);
  EXPECT_EQ(r.PrefValue("Progress_BestTimeMs_0"), static_cast<int>(std::lround(elapsed * 1000)));
  EXPECT_EQ(r.PrefValue("Progress_Stars_0"), 3) << "fast and clean";
  EXPECT_EQ(r.PrefValue("Progress_Unlocked"), 1);
  ASSERT_TRUE(Active(r, "LevelSummary/Card"));
  EXPECT_EQ(TextOf(r, "LevelSummary/Card/Time"), "Time  " + Clock(elapsed));
  EXPECT_EQ(TextOf(r, "LevelSummary/Card/Rings"), "Rings  8/8");
  EXPECT_EQ(TextOf(r, "LevelSummary/Card/Best"), "New best!");
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(Active(r, "LevelSummary/Card/Star" + std::to_string(k) + "/On")) << k;
    EXPECT_EQ(TextOf(r, "LevelSummary/Card/Mark" + std::to_string(k)), "\xE2\x9C\x93") << k;
  }
  EXPECT_EQ(TextOf(r, "LevelSummary/Card/Rule1"), "In 0:55.0 or less");

  // A better best time already stored stays, and a par this pass misses
  // costs its star.
  RunResult again = FlyGates(8)
                        .Pref("Progress_BestTimeMs_0", 900)
                        .Step(kPlay + 1, R"("set": "FlightRecord.parTimes", "value": [0.5])")
                        .Seconds(kFlying + 3)
                        .Run();
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_EQ(again.PrefValue("Progress_BestTimeMs_0"), 900);
  EXPECT_EQ(again.PrefValue("Progress_Stars_0"), 2);
  EXPECT_EQ(TextOf(again, "LevelSummary/Card/Best"), "Best  0:00.9");
  EXPECT_TRUE(Active(again, "LevelSummary/Card/Star1/On"));
  EXPECT_FALSE(Active(again, "LevelSummary/Card/Star2/On"));
  EXPECT_EQ(TextOf(again, "LevelSummary/Card/Mark1"), "\xE2\x9C\x97");

  // The level select, opened from the menu, shows the stars and what is unlocked.
  RunResult menu = VolantRun()
                       .Pref("level", 1)
                       .Pref("Progress_Stars_0", 2)
                       .Pref("Progress_BestTimeMs_0", 61500)
                       .Pref("Progress_Unlocked", 1)
                       .Step(kPlay, R"("click": "LevelsButton")")
                       .Step(kPlay + 1, R"("click": "LevelSelect/Panel/Level2")")
                       .Step(kPlay + 1.5, R"("click": "LevelSelect/Panel/Level0")")
                       .Seconds(kPlay + 3)
                       .Run();
  ASSERT_EQ(menu.exitCode, 0) << menu.stderrText;
  std::vector<std::string> loaded;
  for (const auto* l : menu.Lines("scene", "op", "loaded")) loaded.push_back(l->Find("name")->AsString());
  EXPECT_EQ(loaded, (std::vector<std::string>{"Start", "Level2", "Level1"})) << "the locked level did nothing";
  EXPECT_EQ(menu.PrefValue("level"), 0);
}

TEST(HudE2E, CollectingEveryPickupShowsTheSummaryDuringTheSlowDownAndStillLoadsTheNextScene) {
  const char* pickups[] = {"[14, 27, 455]", "[-14, 29, 605]", "[14, 30, 755]", "[-14, 30, 905]"};
  auto run = [&](double seconds) {
    VolantRun v = FlyGates(0);
    double t = kFlying;
    for (const char* p : pickups) {
      v.Step(t, std::string(R"("move": "Plane", "position": )") + p);
      t += 0.3;
    }
    return v.Seconds(seconds).Run();
  };
  RunResult slowing = run(kFlying + 3);
  ASSERT_EQ(slowing.exitCode, 0) << slowing.stderrText;
  EXPECT_LT(Num(slowing.dump.Find("timeScale")), 1.0);
  EXPECT_TRUE(Active(slowing, "LevelSummary/Card"));
  EXPECT_TRUE(Active(slowing, "LevelSummary/PickupsHeadline"));
  EXPECT_EQ(TextOf(slowing, "LevelSummary/Card/Pickups"), "Pickups  4/4");
  EXPECT_FALSE(Active(slowing, "LevelSummary/Card/Star0/On")) << "no course flown, no stars";
  EXPECT_EQ(slowing.PrefValue("Progress_Stars_0"), -999);

  RunResult done = run(kFlying + 8);
  ASSERT_EQ(done.exitCode, 0) << done.stderrText;
  auto loads = done.Lines("scene", "op", "loaded");
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back()->Find("name")->AsString(), "Level2");
  EXPECT_EQ(done.PrefValue("level"), 0);
}

TEST(HudE2E, TheLevelSelectShowsStarsBestTimesAndLocks) {
  RunResult r = VolantRun()
                    .Pref("level", 1)
                    .Pref("Progress_Stars_0", 2)
                    .Pref("Progress_BestTimeMs_0", 61500)
                    .Pref("Progress_Unlocked", 1)
                    .Step(kPlay, R"("click": "LevelsButton")")
                    .Seconds(kPlay + 1)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_TRUE(Active(r, "LevelSelect/Panel"));
  EXPECT_EQ(TextOf(r, "LevelSelect/Panel/Level0/Stars"), "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86");
  EXPECT_EQ(TextOf(r, "LevelSelect/Panel/Level0/Best"), "1:01.5");
  EXPECT_EQ(TextOf(r, "LevelSelect/Panel/Level1/Stars"), "\xE2\x98\x86\xE2\x98\x86\xE2\x98\x86");
  for (int n = 0; n < 6; ++n) {
    const bool unlocked = n <= 1;
    const std::string path = "LevelSelect/Panel/Level" + std::to_string(n);
    EXPECT_EQ(Active(r, path + "/Lock"), !unlocked) << n;
    EXPECT_EQ(r.Field(path, "Button", "interactable")->AsBool(), unlocked) << n;
  }
}

TEST(HudE2E, FirstFlightPromptsShowAtTheirMomentsAndNeverAgainOnceDone) {
  auto prompts = [](const RunResult& r) {
    std::vector<std::string> shown;
    for (const auto* l : r.Lines("log")) {
      const std::string text = l->Find("text")->AsString();
      if (text.rfind("VOLANT: prompt '", 0) == 0) shown.push_back(text.substr(16, text.size() - 17));
    }
    return shown;
  };
  RunResult first = FlyGates(1, kFlying + 1).Seconds(kFlying + 6).Run();
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_EQ(prompts(first),
            (std::vector<std::string>{"Throttle up", "Fly through the yellow ring", "Tap \xE2\x8F\xB8 to pause"}));
  // "Throttle up" once the player has the plane (5 s after Play), the ring prompt from the take-off.
  const double throttle = ActiveAt(first, "FlightHud/Prompt", true);
  EXPECT_NEAR(throttle, kPlay + 5, 0.1);
  EXPECT_FALSE(Active(first, "FlightHud/Prompt")) << "the pause prompt goes after a few seconds";
  for (const char* key : {"Onboarding_Throttle", "Onboarding_Ring", "Onboarding_Pause"})
    EXPECT_EQ(first.PrefValue(key), 1) << key;

  RunResult later = FlyGates(1, kFlying + 1)
                        .Pref("Onboarding_Throttle", 1)
                        .Pref("Onboarding_Ring", 1)
                        .Pref("Onboarding_Pause", 1)
                        .Seconds(kFlying + 6)
                        .Run();
  ASSERT_EQ(later.exitCode, 0) << later.stderrText;
  EXPECT_TRUE(prompts(later).empty());
  EXPECT_EQ(ActiveAt(later, "FlightHud/Prompt", true), -1);

  // A flight left after the take-off shows only the prompts still to do.
  RunResult half = FlyGates(1, kFlying + 1).Pref("Onboarding_Throttle", 1).Seconds(kFlying + 6).Run();
  ASSERT_EQ(half.exitCode, 0) << half.stderrText;
  EXPECT_EQ(prompts(half), (std::vector<std::string>{"Fly through the yellow ring", "Tap \xE2\x8F\xB8 to pause"}));

  // On a keyboard the steps name their keys: there is nothing to tap.
  RunResult keys = FlyGates(1, kFlying + 1).Arg("--input").Arg("desktop").Seconds(kFlying + 6).Run();
  ASSERT_EQ(keys.exitCode, 0) << keys.stderrText;
  EXPECT_EQ(prompts(keys), (std::vector<std::string>{"Hold Shift to throttle up", "Fly through the yellow ring",
                                                     "Press Esc to pause"}));
}

TEST(HudE2E, TheDisplayAndTouchControlsHideUnderEveryEndPanel) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    const char* panel;
  } cases[] = {
      {"in flight", {}, nullptr},
      {"paused", {R"("click": "PauseButton")"}, "PauseCanvas/PausePanel"},
      {"crashed", {R"("call": "GameManager.LevelFail")"}, "Canvas/LevelFailed"},
      {"passed", {R"("call": "GameManager.LevelPass")"}, "Canvas/LevelPassed"},
      {"out of fuel", {R"("set": "FuelController.consumptionRate", "value": 100)"}, "FailMenuCanvas/FailMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VolantRun run = FlyGates(0);
    for (const std::string& s : c.steps) run.Step(kFlying, s);
    RunResult r = run.Seconds(kFlying + 3.5).Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const bool covered = c.panel != nullptr;
    if (covered) {
      EXPECT_TRUE(Active(r, c.panel));
    }
    EXPECT_EQ(r.Field("FlightHud", "HudCover", "covered")->AsBool(), covered);
    for (const char* target : {"FlightHud", "FlightControls", "PauseCanvas/PauseButton"}) {
      EXPECT_EQ(Num(r.Field(target, "CanvasGroup", "alpha")), covered ? 0.0 : 1.0) << target;
      EXPECT_EQ(r.Field(target, "CanvasGroup", "interactable")->AsBool(), !covered) << target;
    }
  }
  // Before Play the flight display is not shown either.
  RunResult menu = VolantRun().Seconds(kPlay).Run();
  ASSERT_EQ(menu.exitCode, 0) << menu.stderrText;
  EXPECT_TRUE(menu.Field("FlightHud", "HudCover", "covered")->AsBool());
  // While the main menu leaves after Play, the read-outs wait for it, but the
  // pause button already works.
  RunResult leaving = VolantRun().Step(kPlay, R"("click": "PlayButton")").Seconds(kPlay + 1.5).Run();
  ASSERT_EQ(leaving.exitCode, 0) << leaving.stderrText;
  ASSERT_TRUE(Active(leaving, "MainMenu"));
  EXPECT_FALSE(leaving.Field("FlightHud", "HudCover", "covered")->AsBool());
  EXPECT_TRUE(leaving.Field("MenuCover", "HudCover", "covered")->AsBool());
  EXPECT_TRUE(leaving.Field("PauseCanvas/PauseButton", "CanvasGroup", "interactable")->AsBool());
}

TEST(HudE2E, TouchesUnderTheReadOutsAndPromptsReachTheTouchControls) {
  // The "Throttle up" prompt lies over the stick's half of the screen.
  RunResult r = VolantRun()
                    .Pref("level", 0)
                    .Step(kPlay, R"("click": "PlayButton")")
                    .Step(kPlay + 6, R"("touch": {"id": 1, "phase": "down", "pos": [700, 370]})")
                    .Step(kPlay + 6.2, R"("touch": {"id": 1, "phase": "move", "pos": [760, 370]})")
                    .Seconds(kPlay + 6.5)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_TRUE(Active(r, "FlightHud/Prompt"));
  EXPECT_TRUE(r.Field("FlightControls/TouchControls/RollPitchStick", "AirplaneTouchControl", "m_Dragging")->AsBool());
}

TEST(HudE2E, AGoodFlightOfTheWholeCourseEarnsEveryStarWithoutAFalseTurnBack) {
  // The autopilot flies level 0 from the menu as a player would.
  RunResult r = VolantRun().Arg("--autopilot").Arg("--seed").Arg("99").Pref("level", 0).Seconds(70).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto flights = r.Lines("autopilot", "op", "flight");
  ASSERT_FALSE(flights.empty());
  ASSERT_EQ(flights[0]->Find("outcome")->AsString(), "passed") << flights[0]->ToJson();
  EXPECT_EQ(ActiveAt(r, "FlightHud/TurnBack", true), -1) << "the flight never neared the edge of the area";
  EXPECT_EQ(r.PrefValue("Progress_Stars_0"), 3);
  EXPECT_GT(r.PrefValue("Progress_BestTimeMs_0"), 20000);
  EXPECT_LT(r.PrefValue("Progress_BestTimeMs_0"), 55000);
}

}  // namespace
