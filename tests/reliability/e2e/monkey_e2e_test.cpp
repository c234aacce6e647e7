// The monkey through the real binary: short soaks of the real game run
// clean, what the monkey played replays bit for bit from its script, and a
// broken invariant ends the run with status 3 and a replay command that
// breaks again at the same frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/volant_run.h"
#include "platform/scene_io/json.h"
#include "reliability/e2e/run_texts.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;
using reliability::FirstDifference;
using reliability::Slurp;
using reliability::WithoutLines;
using reliability::WithoutRunDirectory;

VolantRun& Monkey(VolantRun& run, int seed, double seconds) {
  return run.Arg("--monkey")
      .Arg(std::to_string(seed))
      .Arg("--monkey-script")
      .Arg(run.PrefsDir() + "/monkey.json")
      .Seconds(seconds);
}

// The actions of the monkey's script, in order ("click", "axis", …).
std::vector<std::string> ActionsOf(const VolantRun& run) {
  engine::Value doc;
  std::string error;
  EXPECT_TRUE(engine::ReadJsonFile(run.PrefsDir() + "/monkey.json", doc, error)) << error;
  std::vector<std::string> actions;
  if (const engine::Value* steps = doc.Find("steps"))
    for (const auto& step : steps->Items())
      for (const auto& [key, value] : step.Members())
        if (key != "at") actions.push_back(key);
  return actions;
}

// The default suite's soak: a few seeds, a few simulated minutes each.
TEST(MonkeyE2E, ShortSoaksOfTheRealGameRunClean) {
  for (int seed : {1, 2, 3}) {
    VolantRun run;
    RunResult r = Monkey(run, seed, 150).Run();
    ASSERT_EQ(r.exitCode, 0) << "seed " << seed << ":\n" << r.stderrText;
    std::vector<std::string> actions = ActionsOf(run);
    int clicks = 0;
    for (const auto& a : actions) clicks += a == "click";
    EXPECT_GT(actions.size(), 300u) << "seed " << seed;
    EXPECT_GT(clicks, 5) << "seed " << seed << ": the monkey found no controls to press";
    EXPECT_EQ(r.Lines("invariant").size(), 0u);
    EXPECT_EQ(r.dump.Find("frame")->AsNumber(), 150 * 60) << "seed " << seed << ": the run ended early";
  }
}

// Around the autopilot the monkey reaches the game beyond the menus: the
// pilot passes courses while the interruptions keep coming.
TEST(MonkeyE2E, ShortSoaksAroundThePilotRunCleanAndPassCourses) {
  int passedInAll = 0;
  for (int seed : {1001, 1002}) {
    VolantRun run;
    RunResult r = Monkey(run.Arg("--autopilot"), seed, 300).Run();
    ASSERT_EQ(r.exitCode, 0) << "seed " << seed << ":\n" << r.stderrText;
    EXPECT_EQ(r.dump.Find("frame")->AsNumber(), 300 * 60) << "seed " << seed << ": the run ended early";
    EXPECT_EQ(r.Lines("invariant").size(), 0u);
    // A course passed raises the stored level by one (the monkey may take
    // the panel's control before the pilot reports the flight).
    int passed = 0, level = 0;
    for (const auto* l : r.Lines("pref", "key", "level")) {
      int value = static_cast<int>(l->Find("value")->AsNumber());
      passed += value == level + 1;
      level = value;
    }
    passedInAll += passed;
    std::vector<std::string> actions = ActionsOf(run);
    int clicks = 0, focus = 0;
    for (const auto& a : actions) {
      clicks += a == "click";
      focus += a == "focus";
    }
    EXPECT_GT(clicks, 3) << "seed " << seed;
    EXPECT_GT(focus, 0) << "seed " << seed;
  }
  // Five minutes are one or two courses, when the interruptions allow.
  EXPECT_GE(passedInAll, 1) << "no course passed in ten minutes of play";
}

TEST(MonkeyE2E, TheScriptReplaysTheRunBitForBit) {
  // Alone, and around the autopilot (whose replay is the script with
  // --autopilot): long enough for flights, interruptions and pilot settings.
  struct Case {
    bool pilot;
    int seed;
    double seconds;
  } cases[] = {{false, 4, 60}, {true, 5, 240}};
  for (const Case& c : cases) {
    VolantRun played;
    if (c.pilot) played.Arg("--autopilot");
    RunResult a = Monkey(played, c.seed, c.seconds).Run();
    ASSERT_EQ(a.exitCode, 0) << a.stderrText;
    VolantRun replayed;
    if (c.pilot) replayed.Arg("--autopilot");
    RunResult b =
        replayed.Arg("--script").Arg(played.PrefsDir() + "/monkey.json").Arg("--invariants").Seconds(c.seconds).Run();
    ASSERT_EQ(b.exitCode, 0) << b.stderrText;
    // The monkey's own log lines (its seed, its step count) are the only extra.
    auto text = [](const VolantRun& run, const char* file) {
      return WithoutLines(WithoutRunDirectory(Slurp(run.PrefsDir() + file), run.PrefsDir()), "\"text\":\"monkey: ");
    };
    std::string traceA = text(played, "/trace.jsonl"), traceB = text(replayed, "/trace.jsonl");
    EXPECT_GT(reliability::LineCount(traceA), 100u);
    EXPECT_TRUE(traceA == traceB) << "pilot " << c.pilot << ": " << FirstDifference(traceA, traceB);
    std::string dumpA = text(played, "/dump.json"), dumpB = text(replayed, "/dump.json");
    EXPECT_TRUE(dumpA == dumpB) << "pilot " << c.pilot << ": " << FirstDifference(dumpA, dumpB);
    if (c.pilot) {
      std::vector<std::string> actions = ActionsOf(played);
      int settings = 0, clicks = 0;
      for (const auto& action : actions) {
        settings += action == "autopilot";
        clicks += action == "click";
      }
      EXPECT_GE(settings, 1) << "the monkey set the pilot up";
      EXPECT_GT(clicks, 0) << "the monkey interrupted the pilot";
      EXPECT_FALSE(a.Lines("autopilot", "op", "flight").empty()) << "the pilot flew";
    }
  }
}

// A scene with a trap: one of its buttons shows a gauge that reads "NaN".
TEST(MonkeyE2E, ABrokenInvariantExitsWithThreeAndItsReplayBreaksAtTheSameFrame) {
  const std::string assets = std::string(VOLANT_RELIABILITY_SOURCE) + "/e2e/trap_assets";
  VolantRun run;
  RunResult r = Monkey(run.Arg("--assets").Arg(assets), 8, 600).Run();
  ASSERT_EQ(r.exitCode, 3) << r.stderrText;
  auto broken = r.stderrText.find("volant: frame ");
  ASSERT_NE(broken, std::string::npos) << r.stderrText;
  std::string first = r.stderrText.substr(broken, r.stderrText.find('\n', broken) - broken);
  EXPECT_NE(first.find("invariant 'finite-value' broken: object 'Menu/Gauge' Text.text: \"Fuel: NaN %\""),
            std::string::npos)
      << first;
  ASSERT_EQ(r.Lines("invariant").size(), 1u);

  auto at = r.stderrText.find("replay: ");
  ASSERT_NE(at, std::string::npos) << r.stderrText;
  std::string replay = r.stderrText.substr(at + 8, r.stderrText.find('\n', at) - at - 8);
  auto bin = replay.find(" volant ");
  ASSERT_NE(bin, std::string::npos) << replay;
  replay.replace(bin, 8, std::string(" '") + VOLANT_BINARY + "' ");
  std::string out = run.PrefsDir() + "/replay.txt";
  int status = std::system((replay + " 2> '" + out + "'; s=$?; rm -rf \"$d\"; exit $s").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << Slurp(out);
  EXPECT_NE(Slurp(out).find(first), std::string::npos) << "replay said:\n" << Slurp(out) << "\nrun said:\n" << first;
}

TEST(MonkeyE2E, TheMonkeyWillNotTakeAScript) {
  RunResult r = VolantRun().Arg("--monkey").Arg("1").Step(0.5, R"("quit": true)").Run();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.stderrText.find("cannot be combined with --script"), std::string::npos) << r.stderrText;
}

}  // namespace
