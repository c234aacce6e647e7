// The faults the monkey found, kept as the scripts that reproduced them
// (tests/reliability/findings): each replay now runs clean with the
// invariants on and ends with something left to press.
#include <gtest/gtest.h>

#include <string>

#include "e2e/volant_run.h"
#include "reliability/e2e/pressable.h"

namespace {

TEST(MonkeyFindingsE2E, EveryKeptFindingReplaysCleanAndLeavesAControlToPress) {
  for (const char* finding : {"help_back_during_fade.json", "settings_done_after_help.json"}) {
    SCOPED_TRACE(finding);
    e2e::VolantRun run;
    e2e::RunResult r = run.Arg("--script")
                           .Arg(std::string(VOLANT_RELIABILITY_SOURCE) + "/findings/" + finding)
                           .Arg("--invariants")
                           .Seconds(45)
                           .Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(reliability::HasPressableControl(r)) << "the menus dead-end again";
  }
}

}  // namespace
