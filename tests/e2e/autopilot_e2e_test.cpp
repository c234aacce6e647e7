// The whole game played by `volant --headless --autopilot`: every level in
// turn through the real menus and the real flight model, and a flight that
// ignores the pickups on the longest level, runs dry and is revived.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/volant_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::Num;
using e2e::RunResult;
using e2e::VolantRun;

std::string Str(const engine::Value* line, const char* field) {
  return line->Find(field)->AsString();
}

std::vector<int> StoredLevels(const RunResult& r) {
  std::vector<int> values;
  for (const auto* l : r.Lines("pref", "key", "level"))
    if (l->Find("value")) values.push_back(static_cast<int>(Num(l, "value")));
  return values;
}

int Shown(const RunResult& r, const std::string& path) {
  int n = 0;
  for (const auto* l : r.Lines("active", "object", path)) n += l->Find("value")->AsBool() ? 1 : 0;
  return n;
}

// What went wrong in flight, as the game itself traces it: a level-failed
// panel (a crash), the fuel running out, a sound on the plane (the hit and
// crash clips and the bounds reset all play there), and the autopilot's own
// count of resets to the start pose.
void ExpectCleanFlights(const RunResult& r) {
  EXPECT_EQ(Shown(r, "Canvas/LevelFailed"), 0) << "no crash";
  EXPECT_TRUE(r.Events("OnFuelEmptyEvent").empty()) << "no fuel-out";
  EXPECT_TRUE(r.Lines("autopilot", "op", "reset").empty()) << "no reset to the start pose";
  for (const auto* a : r.Lines("audio", "object", "Plane"))
    EXPECT_NE(Str(a, "op"), "oneshot") << "no hit, crash or bounds-reset sound on the plane: " << Str(a, "clip");
}

TEST(AutopilotE2E, PlaysAllSixLevelsInTurnToTheGameCompletePanel) {
  // Without --seconds the run ends when the game is complete; the cap only
  // stops a broken run.
  RunResult r = VolantRun().Arg("--autopilot").Seconds(1500).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  auto flights = r.Lines("autopilot", "op", "flight");
  ASSERT_EQ(flights.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("flight " + std::to_string(i + 1));
    const engine::Value* f = flights[i];
    EXPECT_EQ(Num(f, "level"), i);
    EXPECT_EQ(Str(f, "scene"), i % 2 ? "Level2" : "Level1") << "odd levels fly in the second level scene";
    EXPECT_EQ(Str(f, "outcome"), i == 5 ? "game complete" : "passed");
    EXPECT_GE(Num(f, "totalCheckpoints"), 8);
    EXPECT_EQ(Num(f, "checkpoints"), Num(f, "totalCheckpoints"));
    EXPECT_GT(Num(f, "fuel"), 0.0);
    EXPECT_EQ(Num(f, "revives"), 0);
    if (i > 0) {
      EXPECT_GT(Num(f, "seconds"), Num(flights[i - 1], "seconds")) << "each level is longer";
    }
  }
  int collected = 0;
  for (const auto* f : flights) collected += static_cast<int>(Num(f, "pickups"));
  EXPECT_GT(collected, 10) << "pickups near the line are flown through";

  // The stored level rose after each course; the last course set it back to 0
  // at once (a level past the last is never stored).
  EXPECT_EQ(StoredLevels(r), (std::vector<int>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(r.PrefValue("level"), 0);
  EXPECT_EQ(r.LoadedScenes(),
            (std::vector<std::string>{"Start", "Level1", "Level2", "Level1", "Level2", "Level1", "Level2"}));
  EXPECT_EQ(Shown(r, "Canvas/LevelPassed"), 5);
  EXPECT_EQ(Shown(r, "Canvas/GameComplete"), 1);
  // The menus were pressed, as a player presses them: Play six times, the
  // retry control on five end panels.
  int play = 0, retry = 0;
  for (const auto* p : r.Lines("autopilot", "op", "press")) {
    play += Str(p, "object").find("PlayButton") != std::string::npos;
    retry += Str(p, "object").find("RetryButton") != std::string::npos;
  }
  EXPECT_EQ(play, 6);
  EXPECT_EQ(retry, 5);
  EXPECT_EQ(r.Lines("ui", "op", "click").size(), 11u) << "every press went through the UI's pointer routing";
  ExpectCleanFlights(r);
}

TEST(AutopilotE2E, IgnoringThePickupsOnTheLongestLevelRunsDryAndARevivedFlightFinishes) {
  RunResult r =
      VolantRun().Pref("level", 5).Arg("--autopilot").Step(0, R"("autopilot": {"pickups": false})").Seconds(600).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  auto takeOff = r.Events("OnTakeOffEvent");
  auto empty = r.Events("OnFuelEmptyEvent");
  ASSERT_EQ(takeOff.size(), 1u);
  ASSERT_EQ(empty.size(), 1u);
  // A full tank lasts 100 s of flight at the scene's drain.
  EXPECT_NEAR(Num(empty[0], "gt") - Num(takeOff[0], "gt"), 100.0, 1.0);
  EXPECT_TRUE(r.Events("OnCollectEvent").empty());
  EXPECT_GE(Shown(r, "FailMenuCanvas/FailMenu"), 1) << "the fail menu came up";

  // The revive control was pressed on the fail menu, and the grant came.
  auto presses = r.Lines("autopilot", "op", "press");
  bool revivePressed = false;
  for (const auto* p : presses) revivePressed |= Str(p, "object") == "FailMenuCanvas/FailMenu/ReviveButton";
  EXPECT_TRUE(revivePressed);
  auto granted = r.Events("OnReviveGranted");
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_GT(Num(granted[0], "gt"), Num(empty[0], "gt"));

  auto flights = r.Lines("autopilot", "op", "flight");
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(Str(flights[0], "outcome"), "game complete");
  EXPECT_EQ(Num(flights[0], "level"), 5);
  EXPECT_EQ(Num(flights[0], "revives"), 1);
  EXPECT_EQ(Num(flights[0], "pickups"), 0);
  EXPECT_EQ(Num(flights[0], "checkpoints"), Num(flights[0], "totalCheckpoints"));
  EXPECT_GT(Num(flights[0], "fuel"), 0.0) << "the half tank of the revive lasted to the end";
  EXPECT_EQ(Shown(r, "Canvas/LevelFailed"), 0);
  EXPECT_EQ(r.PrefValue("level"), 0);
}

TEST(AutopilotE2E, ARevivesAdThatFailsToShowIsAskedForAgain) {
  ::setenv("VOLANT_ADS_SIM", "displayFailures=1", 1);
  RunResult r =
      VolantRun().Pref("level", 5).Arg("--autopilot").Step(0, R"("autopilot": {"pickups": false})").Seconds(600).Run();
  ::unsetenv("VOLANT_ADS_SIM");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  int revivePresses = 0;
  for (const auto* p : r.Lines("autopilot", "op", "press"))
    revivePresses += Str(p, "object") == "FailMenuCanvas/FailMenu/ReviveButton";
  EXPECT_EQ(revivePresses, 2) << "the first ad failed to display; the second was watched";
  EXPECT_EQ(r.Events("OnReviveGranted").size(), 1u);
  auto flights = r.Lines("autopilot", "op", "flight");
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(Str(flights[0], "outcome"), "game complete");
  EXPECT_EQ(Num(flights[0], "revives"), 1);
}

// The demo as a person starts it: no --prefs, a report on standard output,
// and the player's own store left alone.
TEST(AutopilotE2E, ADemoPrintsItsFlightsAndNeverTouchesThePlayersStore) {
  test::TempDir temp("volant-demo-home");
  const std::string& home = temp.path();
  std::string cmd = "HOME='" + home + "' XDG_DATA_HOME='" + home +
                    "/data' '" VOLANT_BINARY "' --headless --autopilot --seconds 80 2>/dev/null";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(::pclose(p), 0);
  }
  EXPECT_NE(out.find("autopilot: flight 1, level 0 (Level1): passed, checkpoints 8/8, pickups "), std::string::npos)
      << out;
  EXPECT_NE(out.find("autopilot: flight 2, level 1 (Level2): unfinished"), std::string::npos) << out;
  EXPECT_NE(out.find("autopilot: 2 flights, 1 passed"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(home + "/data/volant/prefs.json"));
  EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/volant/prefs.json"));
  std::filesystem::remove_all(home);
}

}  // namespace
