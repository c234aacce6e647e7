// Determinism of the real game: the same seed and the same script give a
// bit-identical trace and end state, run after run. Every run is a separate
// process with a fresh preference store, so nothing carries over but the
// inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "e2e/volant_run.h"
#include "reliability/e2e/run_texts.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;
using reliability::FirstDifference;
using reliability::Slurp;
using reliability::WithoutRunDirectory;

constexpr int kRuns = 10;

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
  t.stderrText = WithoutRunDirectory(r.stderrText, run.PrefsDir());
  t.trace = WithoutRunDirectory(Slurp(run.PrefsDir() + "/trace.jsonl"), run.PrefsDir());
  t.dump = WithoutRunDirectory(Slurp(run.PrefsDir() + "/dump.json"), run.PrefsDir());
  return t;
}

void ExpectRepeatable(const std::function<void(VolantRun&)>& configure, std::size_t minTraceLines) {
  RunTexts first = RunOnce(configure);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_GE(reliability::LineCount(first.trace), minTraceLines) << "the run traced too little to prove anything";
  ASSERT_FALSE(first.dump.empty());
  for (int i = 1; i < kRuns; ++i) {
    RunTexts again = RunOnce(configure);
    ASSERT_EQ(again.exitCode, first.exitCode) << again.stderrText;
    ASSERT_TRUE(again.trace == first.trace)
        << "run " << i << " traced differently at " << FirstDifference(first.trace, again.trace);
    ASSERT_TRUE(again.dump == first.dump)
        << "run " << i << " ended in another state at " << FirstDifference(first.dump, again.dump);
    ASSERT_EQ(again.stderrText, first.stderrText);
  }
}

// Level 0 from the menu by script: start, hand-over, full throttle off the
// platform, a climb, a banked turn, pause and resume, a focus loss.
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
      .Seconds(60);
}

TEST(DeterminismE2E, AScriptedLevelGivesTheSameTraceAndEndStateTenTimes) {
  ExpectRepeatable(ScriptedLevelZero, 40);
}

// The scripted level's trace and end state, pinned as one digest. The ten-run
// test above proves a run repeats itself; this one notices when a change
// alters what the game does at all. When behaviour is meant to change, read
// the kept trace and dump, make sure every difference is the intended one,
// and pin the digest the failure prints (the digest belongs to this build's
// compiler and flags: the sanitizer test build).
constexpr std::uint64_t kPinnedDigest = 0xc2bd0b4e848f4ae4ull;

std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash = 1469598103934665603ull) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

TEST(DeterminismE2E, TheScriptedLevelStillGivesItsPinnedOutput) {
  RunTexts run = RunOnce(ScriptedLevelZero);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_FALSE(run.trace.empty());
  const std::uint64_t digest = Fnv1a(run.dump, Fnv1a(run.trace));
  if (digest == kPinnedDigest) return;
  namespace fs = std::filesystem;
  const fs::path kept = fs::temp_directory_path() / "volant-pinned-run";
  fs::create_directories(kept);
  std::ofstream(kept / "trace.jsonl", std::ios::binary) << run.trace;
  std::ofstream(kept / "dump.json", std::ios::binary) << run.dump;
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%016llxull", static_cast<unsigned long long>(digest));
  ADD_FAILURE() << "the scripted level's output changed: digest " << hex << "; its trace and dump are kept in "
                << kept.string() << " — if every difference is intended, pin the new digest in kPinnedDigest";
}

// One whole level as a player flies it: the menu, the start sequence, the
// take-off, every checkpoint of level 0, the pass and the load of the next
// level, flown by the autopilot through the UI and the input axes.
void AutopilotLevelZero(VolantRun& run) {
  run.Arg("--autopilot").Arg("--seed").Arg("99").Pref("level", 0).Seconds(70);
}

TEST(DeterminismE2E, AWholeLevelFlownFromTheMenuToThePassGivesTheSameTraceTenTimes) {
  RunResult probe = [] {
    VolantRun run;
    AutopilotLevelZero(run);
    return run.Run();
  }();
  ASSERT_EQ(probe.exitCode, 0) << probe.stderrText;
  auto flights = probe.Lines("autopilot", "op", "flight");
  ASSERT_FALSE(flights.empty()) << "no flight ended in the run";
  EXPECT_EQ(flights[0]->Find("level")->AsNumber(), 0);
  EXPECT_EQ(flights[0]->Find("outcome")->AsString(), "passed") << flights[0]->ToJson();
  ExpectRepeatable(AutopilotLevelZero, 500);
}

}  // namespace
