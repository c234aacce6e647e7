// Determinism of the real game: the same seed and the same script give a
// bit-identical trace and end state, run after run. Every run is a separate
// process with a fresh preference store, so nothing carries over but the
// inputs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

constexpr int kRuns = 10;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each run has its own scratch directory; its name is the one thing allowed
// to differ between the texts.
std::string WithoutRunDirectory(std::string text, const std::string& dir) {
  for (std::size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at))
    text.replace(at, dir.size(), "<run>");
  return text;
}

struct RunTexts {
  int exitCode = -1;
  std::string trace;
  std::string dump;
  std::string stderrText;
};

RunTexts RunOnce(const std::function<void(VolantRun&)>& configure) {
  VolantRun run;
  configure(run);
  RunResult r = run.Run();
  RunTexts t;
  t.exitCode = r.exitCode;
  t.stderrText = r.stderrText;
  t.trace = WithoutRunDirectory(Slurp(run.PrefsDir() + "/trace.jsonl"), run.PrefsDir());
  t.dump = WithoutRunDirectory(Slurp(run.PrefsDir() + "/dump.json"), run.PrefsDir());
  return t;
}

// The first line where two traces part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool moreA = static_cast<bool>(std::getline(sa, la));
    bool moreB = static_cast<bool>(std::getline(sb, lb));
    if (!moreA && !moreB) return "no difference";
    if (la != lb || moreA != moreB)
      return "line " + std::to_string(line) + ":\n  first: " + (moreA ? la : "<end>") + "\n  now:   " + (moreB ? lb : "<end>");
  }
}

void ExpectRepeatable(const std::function<void(VolantRun&)>& configure, std::size_t minTraceLines) {
  RunTexts first = RunOnce(configure);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  std::size_t lines = 0;
  for (char c : first.trace) lines += c == '\n';
  ASSERT_GE(lines, minTraceLines) << "the run traced too little to prove anything";
  ASSERT_FALSE(first.dump.empty());
  for (int i = 1; i < kRuns; ++i) {
    RunTexts again = RunOnce(configure);
    ASSERT_EQ(again.exitCode, first.exitCode) << again.stderrText;
    ASSERT_TRUE(again.trace == first.trace) << "run " << i << " traced differently at "
                                            << FirstDifference(first.trace, again.trace);
    ASSERT_TRUE(again.dump == first.dump) << "run " << i << " ended in another state at "
                                          << FirstDifference(first.dump, again.dump);
    ASSERT_EQ(again.stderrText, first.stderrText);
  }
}

// Level 0 from the menu: start, hand-over, full throttle off the platform,
// a climb, a banked turn, pause and resume, a focus loss, then on until the
// tank runs dry and the fail sequence freezes the game on its menu.
void ScriptedLevelZero(VolantRun& run) {
  run.Arg("--seed")
      .Arg("4242")
      .Pref("level", 0)
      .Step(0.5, R"("call": "GameManager.StartGame")")
      .Step(0.6, R"("call": "UIEventsPublisher.PublishPlay")")
      .Step(5.5, R"("axis": "Throttle", "value": 1)")
      .Step(9.0, R"("axis": "Pitch", "value": -0.4)")
      .Step(12.0, R"("axis": "Pitch", "value": 0)")
      .Step(15.0, R"("axis": "Roll", "value": 0.6)")
      .Step(18.0, R"("axis": "Roll", "value": 0)")
      .Step(20.0, R"("key": "escape", "held": true)")
      .Step(20.1, R"("key": "escape", "held": false)")
      .Step(22.0, R"("key": "escape", "held": true)")
      .Step(22.1, R"("key": "escape", "held": false)")
      .Step(25.0, R"("focus": false)")
      .Step(26.0, R"("focus": true)")
      .Step(30.0, R"("axis": "Yaw", "value": -0.5)")
      .Step(34.0, R"("axis": "Yaw", "value": 0)")
      .Seconds(120);
}

TEST(DeterminismE2E, AScriptedLevelGivesTheSameTraceAndEndStateTenTimes) {
  ExpectRepeatable(ScriptedLevelZero, 40);
}

}  // namespace
