// The command-line contract: exit statuses, messages that name the file and
// the position, script steps with missing targets.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

// Each case must end with status 2 and name the offending option or value on standard error. A
// null value means the option is passed alone, as with the unknown `--bogus`.
TEST(CommandLineE2E, BadOptionsExitWithStatusTwo) {
  struct Case {
    const char* arg;
    const char* value;
    const char* message;
  } cases[] = {
      {"--fps", "0", "--fps"},
      {"--frames", "-3", "--frames"},
      {"--bogus", nullptr, "unknown option '--bogus'"},
      {"--scene", "NoSuchScene", "NoSuchScene"},
  };
  for (const Case& c : cases) {
    VolantRun run;
    run.Arg(c.arg);
    if (c.value) run.Arg(c.value);
    RunResult r = run.Frames(1).Run();
    EXPECT_EQ(r.exitCode, 2) << c.arg;
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText;
  }
}

TEST(CommandLineE2E, MalformedScriptNamesFileLineAndColumn) {
  VolantRun run;
  std::string path = run.PrefsDir() + "/bad.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the run reads it. The trailing comma sits on the second line of the JSON, hence the
  // ":2:" below; the column is left open.
  std::ofstream(path) << "{\"steps\": [\n  {\"at\": 1, \"quit\": true,}\n]}\n";
  RunResult r = run.Arg("--script").Arg(path).Frames(1).Run();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.stderrText.find(path + ":2:"), std::string::npos) << r.stderrText;
}

TEST(CommandLineE2E, UnknownScriptActionIsAnInputError) {
  RunResult r = VolantRun().Step(0, R"("fly": "away")").Frames(1).Run();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.stderrText.find("no known action"), std::string::npos) << r.stderrText;
}

TEST(CommandLineE2E, MissingTargetWarnsAndTheRunGoesOn) {
  RunResult r = VolantRun()
                    .Step(0.1, R"("call": "GameManager.NoSuchOperation")")
                    .Step(0.1, R"("set": "NoSuchType.x", "value": 1)")
                    .Step(0.2, R"("quit": true)")
                    .Seconds(5)
                    .Run();
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  auto warnings = r.Lines("log", "level", "warning");
  EXPECT_GE(warnings.size(), 2u);
  // Steps whose target is missing are traced too: two failed steps plus the quit make three lines.
  EXPECT_EQ(r.Lines("script").size(), 3u);
  // quit at 0.2 s: the run ended long before its 5 s.
  EXPECT_LT(r.dump.Find("rt")->AsNumber(), 0.5);
}

TEST(CommandLineE2E, SecondsCountHeadlessFramesExactly) {
  RunResult r = VolantRun().Arg("--fps").Arg("50").Seconds(2).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // 2 s at 50 frames a second is 100 frames, with no extra frame at either end.
  EXPECT_EQ(r.dump.Find("frame")->AsNumber(), 100);
  EXPECT_DOUBLE_EQ(r.dump.Find("rt")->AsNumber(), 2.0);
}

TEST(CommandLineE2E, SameSeedAndScriptGiveTheSameTrace) {
  auto run = [] {
    RunResult r = VolantRun().Step(0.3, R"("call": "GameManager.StartGame")").Seconds(1).Run();
    std::string all;
    for (const auto& l : r.trace) all += l.ToJson() + "\n";
    return all;
  };
  std::string a = run();
  // Two empty traces would compare equal, so the first must hold something before the comparison
  // means anything.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, run());
}

}  // namespace
