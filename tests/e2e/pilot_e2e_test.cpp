// Level start, take-off and flying through the real level scene, headless,
// driven only by script steps as a player's fingers and keys would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/volant_run.h"
#include "support/temp_dir.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

constexpr double kPlay = 0.5;  // when the scripts press Play

// The two calls the menu's Play control makes.
VolantRun& PressPlay(VolantRun& run, double at = kPlay) {
  return run.Step(at, R"("call": "GameManager.StartGame")").Step(at, R"("call": "UIEventsPublisher.PublishPlay")");
}

// Scaled game time of the first trace line of `kind` with `field` == `value`
// and a boolean "value" equal to `on`; -1 when there is none.
double FirstAt(const RunResult& r, const std::string& kind, const std::string& field, const std::string& value,
               bool on) {
  for (const engine::Value* l : r.Lines(kind, field, value))
    if (l->Find("value")->AsBool() == on) return l->Find("gt")->AsNumber();
  return -1;
}
double EnabledAt(const RunResult& r, const std::string& component, bool on = true) {
  return FirstAt(r, "enabled", "component", component, on);
}
// The menu object is found by name wherever the menu prefab puts it.
double ActiveAt(const RunResult& r, const std::string& name, bool on) {
  for (const engine::Value* l : r.Lines("active")) {
    const std::string& path = l->Find("object")->AsString();
    bool named = path == name || (path.size() > name.size() &&
                                  path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0);
    if (named && l->Find("value")->AsBool() == on) return l->Find("gt")->AsNumber();
  }
  return -1;
}
std::vector<double> TakeOffTimes(const RunResult& r) {
  std::vector<double> t;
  for (const engine::Value* e : r.Events("OnTakeOffEvent")) t.push_back(e->Find("gt")->AsNumber());
  return t;
}
float Number(const engine::Value* v) {
  return v ? static_cast<float>(v->AsNumber()) : NAN;
}

TEST(PilotE2E, ThePlayButtonRunsTheStartSequenceOnItsTimeline) {
  // The menu's Play button takes clicks once the menu has faded in (5 s).
  constexpr double kClick = 6.0;
  auto run = [&](double seconds) {
    return VolantRun().Step(kClick, R"("click": "PlayButton")").Seconds(kClick + seconds).Run();
  };
  RunResult r = run(9.6);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Events("OnPlayEvent").size(), 1u);
  const double play = r.Events("OnPlayEvent")[0]->Find("gt")->AsNumber();
  EXPECT_NEAR(play, kClick, 0.02);
  EXPECT_NEAR(EnabledAt(r, "PauseController"), play, 0.02);
  EXPECT_NEAR(ActiveAt(r, "MainMenu", false), play + 3.0, 0.03);
  EXPECT_NEAR(EnabledAt(r, "FollowCameraRig"), play + 3.0, 0.03);
  EXPECT_NEAR(EnabledAt(r, "AirplaneUserControl"), play + 5.0, 0.03);
  EXPECT_TRUE(r.Field("LevelStart", "StartLevelController", "levelStarted")->AsBool());
  // The camera move is still easing 9.6 s after play and is done by 9.8 s.
  EXPECT_TRUE(r.Field("LevelStart", "StartLevelController", "_isTweeningIn")->AsBool());
  RunResult done = run(9.8);
  ASSERT_EQ(done.exitCode, 0) << done.stderrText;
  EXPECT_FALSE(done.Field("LevelStart", "StartLevelController", "_isTweeningIn")->AsBool());
  EXPECT_FLOAT_EQ(Number(done.Field("CameraRig", "FollowCameraRig", "turnSpeed")), 1.5f);
}

TEST(PilotE2E, PausingDuringTheSequenceDelaysTheRest) {
  VolantRun run;
  PressPlay(run)
      .Step(kPlay + 1.0, R"("call": "PauseController.Pause")")
      .Step(kPlay + 5.0, R"("call": "PauseController.Unpause")")
      .Seconds(kPlay + 10.0);
  RunResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // Four seconds of real time paused: scaled times are unchanged, real times move by 4 s.
  double handOver = EnabledAt(r, "AirplaneUserControl");
  EXPECT_NEAR(handOver, kPlay + 5.0, 0.05);
  for (const engine::Value* l : r.Lines("enabled", "component", "AirplaneUserControl"))
    EXPECT_NEAR(l->Find("rt")->AsNumber(), kPlay + 9.0, 0.05);
}

TEST(PilotE2E, HeldThrottleTakesOffOnceAndARollInputTurnsThePlane) {
  VolantRun run;
  PressPlay(run)
      .Step(kPlay + 5.0, R"("axis": "Throttle", "value": 1)")
      .Step(kPlay + 16.0, R"("axis": "Roll", "value": 0.5)")
      .Seconds(kPlay + 18.5);
  RunResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<double> takeOffs = TakeOffTimes(r);
  ASSERT_EQ(takeOffs.size(), 1u);
  EXPECT_GT(takeOffs[0], kPlay + 6.0);
  EXPECT_LT(takeOffs[0], kPlay + 14.0);
  const engine::Value* plane = r.Object("Plane");
  ASSERT_NE(plane, nullptr);
  EXPECT_GT(plane->Find("position")->Items()[1].AsNumber(), 5.0);  // airborne
  double heading = plane->Find("rotation")->Items()[1].AsNumber();
  EXPECT_GT(heading, 20.0);  // turned right
  EXPECT_LT(heading, 180.0);
  EXPECT_GT(Number(r.Field("Plane", "AeroplaneController", "RollAngle")), 0.4f);
}

TEST(PilotE2E, TouchingThePlatformAgainAndLiftingOffRaisesTheEventAgain) {
  // The landing is recorded as the plane settles at scene start; after the
  // first lift-off the plane is put back on the platform (at rest, still at
  // full power), either at its start or at its far edge, which it leaves
  // within a second. A touch within 10 s of the recorded landing records
  // nothing, so even the quick departure counts; a later touch is a new
  // landing, after which only a stay of more than a second counts.
  const char* kStart = R"("move": "Plane", "position": [0, 0.5, 0], "rotation": [0, 0, 0])";
  const char* kEdge = R"("move": "Plane", "position": [0, 0.5, 229.5], "rotation": [0, 0, 0])";
  struct Case {
    double backAt;
    const char* where;
    bool quickDepartureCounts;
  } cases[] = {
      {kPlay + 8.8, kEdge, true},    // within 10 s: counts against the first landing
      {kPlay + 15.0, kEdge, false},  // a new landing, left too soon
      {kPlay + 15.0, kStart, true},  // a new landing, left after the take-off run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.backAt << " " << c.where);
    VolantRun run;
    PressPlay(run)
        .Step(kPlay + 5.0, R"("axis": "Throttle", "value": 1)")
        .Step(c.backAt, c.where)
        .Seconds(c.backAt + 7.0);
    RunResult r = run.Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<double> takeOffs = TakeOffTimes(r);
    ASSERT_GE(takeOffs.size(), 1u);
    ASSERT_LT(takeOffs[0], c.backAt);  // the first lift-off came before the move
    if (c.where == kEdge && c.quickDepartureCounts) {
      // Every contact that ends (the plane bounces off the edge) counts.
      ASSERT_GE(takeOffs.size(), 2u);
      EXPECT_LT(takeOffs[1], c.backAt + 1.0);
    } else {
      EXPECT_EQ(takeOffs.size(), c.quickDepartureCounts ? 2u : 1u);
    }
  }
}

TEST(PilotE2E, TheTouchStickSteersThePlane) {
  VolantRun run;
  PressPlay(run)
      .Step(kPlay + 5.0, R"("axis": "Throttle", "value": 1)")
      .Step(kPlay + 15.0, R"("touch": {"id": 0, "phase": "down", "pos": [480, 540]})")
      .Step(kPlay + 15.1, R"("touch": {"id": 0, "phase": "move", "pos": [530, 540]})")
      .Seconds(kPlay + 17.0);
  RunResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.Field("FlightControls/TouchControls/RollPitchStick", "AirplaneTouchControl", "m_Dragging")->AsBool());
  EXPECT_GT(Number(r.Field("Plane", "AeroplaneController", "RollAngle")), 0.4f);  // half right: 40 degrees
}

TEST(PilotE2E, SettingsTogglesShowAndWriteTheSwitches) {
  VolantRun run;
  RunResult r = run.Pref("FlightControls_RollEnabled", 1)
                    .Pref("FlightControls_MouseEnabled", 0)
                    .Pref("FlightControls_InversePitch", 1)
                    .Step(0.5, R"("call": "Toggle.SetIsOn", "object": "Mouse", "args": [true])")
                    .Seconds(0.7)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // Mouse is the desktop choice now: it alone of the three shows on.
  EXPECT_TRUE(r.Field("ControlsSettings/Panel/Desktop/Mouse", "Toggle", "isOn")->AsBool());
  EXPECT_FALSE(r.Field("ControlsSettings/Panel/Desktop/Classic", "Toggle", "isOn")->AsBool());
  EXPECT_TRUE(r.Field("ControlsSettings/Panel/Desktop/InversePitch", "Toggle", "isOn")->AsBool());
  EXPECT_TRUE(r.Field("ControlsSettings/Panel/Phone/Touch", "Toggle", "isOn")->AsBool());
  EXPECT_EQ(r.PrefValue("FlightControls_MouseEnabled"), 1);
  EXPECT_EQ(r.PrefValue("FlightControls_RollEnabled"), 1);
}

TEST(PilotE2E, DesktopKeysFlyThePlaneThroughTheInputMap) {
  VolantRun run;
  PressPlay(run)
      .Step(0.1, R"("inputMode": "desktop")")
      .Step(kPlay + 5.0, R"("key": "left shift", "held": true)")   // the throttle lever up...
      .Step(kPlay + 6.5, R"("key": "left shift", "held": false)")  // ...and left there
      .Step(kPlay + 16.0, R"("key": "d", "held": true)")           // a short roll to the right
      .Step(kPlay + 16.5, R"("key": "d", "held": false)")
      .Seconds(kPlay + 18.5);
  RunResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(TakeOffTimes(r).size(), 1u);
  EXPECT_GT(Number(r.Field("Plane", "AeroplaneController", "Throttle")), 0.9f);  // the lever stayed up
  const engine::Value* plane = r.Object("Plane");
  ASSERT_NE(plane, nullptr);
  EXPECT_GT(plane->Find("position")->Items()[1].AsNumber(), 5.0);  // airborne
  EXPECT_GT(plane->Find("position")->Items()[0].AsNumber(), 5.0);  // went right
  double heading = plane->Find("rotation")->Items()[1].AsNumber();
  EXPECT_GT(heading, 5.0);
  EXPECT_LT(heading, 90.0);
  EXPECT_LT(std::fabs(Number(r.Field("Plane", "AeroplaneController", "RollAngle"))),
            0.3f);  // key released: back towards level
}

TEST(PilotE2E, AMalformedInputMapStopsTheRunNamingTheFile) {
  namespace fs = std::filesystem;
  test::TempDir temp("volant-e2e-assets");
  fs::path dir = temp.path();
  // The shipped assets, with a broken input map.
  fs::copy(VOLANT_SOURCE_ASSETS, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(dir / "input.json") << R"({"axes": [{"name": "Roll", "mouse": "sideways"}]})";
  RunResult r = VolantRun().Arg("--assets").Arg(dir.string()).Frames(5).Run();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.stderrText.find("input.json"), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find("\"mouse\" must be \"x\" or \"y\""), std::string::npos) << r.stderrText;
}

}  // namespace
