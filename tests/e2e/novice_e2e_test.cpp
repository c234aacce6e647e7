// The novice profile of the autopilot flies the first three levels on both
// input paths, from a fresh store that starts at that level: digital key
// taps on the desktop path, a thumb on the touch stick and the throttle
// lever on the mobile path, never the regular autopilot's stick values.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

struct Case {
  int level;
  const char* input;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "level " << c.level << " on " << c.input;
}

class NoviceE2E : public testing::TestWithParam<Case> {};

TEST_P(NoviceE2E, PassesTheLevelThroughEveryRing) {
  const Case c = GetParam();
  RunResult r = VolantRun()
                    .Pref("level", c.level)
                    .Arg("--autopilot")
                    .Arg("--novice")
                    .Arg("--input")
                    .Arg(c.input)
                    .Seconds(300)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto flights = r.Lines("autopilot", "op", "flight");
  ASSERT_FALSE(flights.empty());
  const engine::Value* f = flights.front();
  EXPECT_EQ(f->Find("level")->AsNumber(), c.level);
  EXPECT_EQ(f->Find("outcome")->AsString(), "passed");
  EXPECT_EQ(f->Find("checkpoints")->AsNumber(), f->Find("totalCheckpoints")->AsNumber());

  // It flew as a novice: its own trace lines, none of the regular pilot's.
  EXPECT_FALSE(r.Lines("autopilot", "op", "novice").empty());
  EXPECT_TRUE(r.Lines("autopilot", "op", "fly").empty());
  bool desktop = std::string(c.input) == "desktop";
  if (desktop) {
    // Keys, not the on-screen controls.
    EXPECT_TRUE(r.Lines("ui", "object", "FlightControls/TouchControls/RollPitchStick").empty());
  } else {
    // The thumb steered on the stick (and, with no other source of the
    // throttle on this path, the lever carried the plane off the platform).
    EXPECT_FALSE(r.Lines("ui", "object", "FlightControls/TouchControls/RollPitchStick").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, NoviceE2E,
                         testing::Values(Case{0, "desktop"}, Case{0, "mobile"}, Case{1, "desktop"}, Case{1, "mobile"},
                                         Case{2, "desktop"}, Case{2, "mobile"}),
                         [](const testing::TestParamInfo<Case>& p) {
                           return "Level" + std::to_string(p.param.level) + "_" + p.param.input;
                         });

TEST(NoviceE2ECommandLine, NoviceWithoutTheAutopilotIsRefused) {
  RunResult r = VolantRun().Arg("--novice").Frames(2).Run();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.stderrText.find("--novice"), std::string::npos) << r.stderrText;
}

}  // namespace
