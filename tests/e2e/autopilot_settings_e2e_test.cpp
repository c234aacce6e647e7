// The autopilot flies on whatever store it is given, so it honours the
// player's control settings: with inverted pitch it still passes its course.
#include <gtest/gtest.h>

#include <string>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

// Plays the game once for each of the four pairings of inverted pitch and mouse control, on level
// 0 with roll on, and lets the autopilot fly for 120 seconds. The verdict comes from the run's
// trace: the first flight must have passed with as many checkpoints as the course holds.
TEST(AutopilotSettingsE2E, TheStoredControlSettingsDoNotStopTheFirstCourse) {
  struct Case {
    int inversePitch;
    int mouse;
  } cases[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    RunResult r = VolantRun()
                      .Pref("level", 0)
                      .Pref("FlightControls_RollEnabled", 1)
                      .Pref("FlightControls_MouseEnabled", c.mouse)
                      .Pref("FlightControls_InversePitch", c.inversePitch)
                      .Arg("--autopilot")
                      .Seconds(120)
                      .Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto flights = r.Lines("autopilot", "op", "flight");
    // Stops the test here when no flight was traced, because flights[0] below would read past the
    // end of an empty list.
    ASSERT_GE(flights.size(), 1u) << "inverse " << c.inversePitch << " mouse " << c.mouse;
    const engine::Value* first = flights[0];
    EXPECT_EQ(first->Find("outcome")->AsString(), "passed") << "inverse " << c.inversePitch << " mouse " << c.mouse;
    EXPECT_EQ(first->Find("checkpoints")->AsNumber(), first->Find("totalCheckpoints")->AsNumber())
        << "inverse " << c.inversePitch << " mouse " << c.mouse;
    EXPECT_EQ(r.PrefValue("FlightControls_InversePitch"), c.inversePitch) << "the pilot leaves the setting alone";
  }
}

}  // namespace
