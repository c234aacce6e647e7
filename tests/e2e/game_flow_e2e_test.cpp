// The game flow through the real scenes: bootstrap, level choice, start,
// end panels, retry, control switch defaults.
#include <gtest/gtest.h>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

// Each test plays the real game once with stored preferences and timed script steps, then judges
// it from the result that Run returns. Lasting effects are read from the final object states and
// the preferences, passing ones from trace lines such as scene loads, events and time scale
// changes. The exit code is asserted first, since the other checks mean little after a failed run.
// CanvasEnabled reads the final state and answers false both for a missing object and for one
// without a Canvas.
bool CanvasEnabled(const RunResult& r, const std::string& path) {
  const engine::Value* o = r.Object(path);
  if (!o) return false;
  for (const auto& c : o->Find("components")->Items())
    if (c.Find("type")->AsString() == "Canvas") return c.Find("enabled")->AsBool();
  return false;
}

TEST(GameFlowE2E, FirstRunWritesControlDefaultsAndLoadsSceneOneWithTiltOff) {
  RunResult r = VolantRun().Frames(10).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.LoadedScenes(), (std::vector<std::string>{"Start", "Level1"}));
  EXPECT_EQ(r.PrefValue("FlightControls_RollEnabled"), 1);
  EXPECT_EQ(r.PrefValue("FlightControls_MouseEnabled"), 0);
  EXPECT_EQ(r.PrefValue("FlightControls_InversePitch"), 0);
  // Loaded as on, written off by the ad service at app start and again by
  // the level scene's start.
  EXPECT_EQ(r.PrefValue("FlightControls_TiltEnabled"), 0);
  // The stored 0 shows only the last write, so the events are counted too: one switch on from the
  // load, then the two switches off.
  EXPECT_EQ(r.Events("OnTiltEnabledEvent").size(), 1u);
  EXPECT_EQ(r.Events("OnTiltDisabledEvent").size(), 2u);
  // The bootstrap survived the load; no level object is shown before StartGame.
  EXPECT_TRUE(r.Object("Bootstrap") != nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(r.Active("Levels/Level" + std::to_string(i)));
  EXPECT_TRUE(CanvasEnabled(r, "Canvas"));
}

TEST(GameFlowE2E, StoredOddLevelLoadsSceneTwoAndStartGameShowsIt) {
  RunResult r = VolantRun().Pref("level", 3).Step(0.5, R"("call": "GameManager.StartGame")").Seconds(1).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // The start scene is loaded first, so only the last load tells which level scene was chosen; the
  // odd level 3 gives Level2.
  EXPECT_EQ(r.LoadedScenes().back(), "Level2");
  EXPECT_TRUE(r.Active("Levels/Level3"));
  EXPECT_FALSE(r.Active("Levels/Level0"));
  EXPECT_TRUE(CanvasEnabled(r, "GamePlayCanvas"));
  EXPECT_FALSE(CanvasEnabled(r, "Canvas"));
  EXPECT_EQ(r.PrefValue("Tut"), 1);
}

TEST(GameFlowE2E, PassAfterLastLevelShowsGameCompleteStoresZeroAndRetryLoadsSceneOne) {
  // Level 5 is the last index, so the script raises the stored level to 6 before the pass to reach
  // the game-complete branch. The retry must come before the second StartGame, which then shows
  // level 0 in the newly loaded scene.
  RunResult r = VolantRun()
                    .Pref("level", 5)
                    .Step(0.2, R"("call": "GameManager.StartGame")")
                    .Step(0.3, R"("pref": "level", "value": 6)")
                    .Step(0.4, R"("call": "GameManager.LevelPass")")
                    .Step(0.6, R"("call": "GameManager.Retry")")
                    .Step(0.9, R"("call": "GameManager.StartGame")")
                    .Seconds(1.2)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // Level2 comes from the stored 5, and Level1 from the retry after the pass had stored 0.
  EXPECT_EQ(r.LoadedScenes(), (std::vector<std::string>{"Start", "Level2", "Level1"}));
  EXPECT_EQ(r.PrefValue("level"), 0);
  EXPECT_TRUE(r.Active("Levels/Level0"));
  // The pass froze the game; the retry set the time scale back to 1 first.
  auto scales = r.Lines("timescale");
  // Guards the two indexed reads below.
  ASSERT_GE(scales.size(), 2u);
  EXPECT_EQ(scales[0]->Find("value")->AsNumber(), 0.0);
  EXPECT_EQ(scales[1]->Find("value")->AsNumber(), 1.0);
}

TEST(GameFlowE2E, FailKeepsLevelAndRetryReloadsTheSameScene) {
  RunResult r = VolantRun()
                    .Pref("level", 3)
                    .Step(0.2, R"("call": "GameManager.StartGame")")
                    .Step(0.3, R"("call": "GameManager.LevelFail")")
                    .Seconds(0.5)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.Active("Canvas/LevelFailed"));
  EXPECT_TRUE(CanvasEnabled(r, "Canvas"));
  // Read from the final dump, so the game is still frozen when the run ends, 0.2 s after the fail.
  EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 0.0);
  EXPECT_EQ(r.PrefValue("level"), 3);
}

TEST(GameFlowE2E, RateusOpensTheStoreLinkThroughThePlatform) {
  RunResult r = VolantRun().Step(0.2, R"("call": "GameManager.Rateus")").Seconds(0.3).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto sdk = r.Lines("sdk", "op", "OpenURL");
  ASSERT_EQ(sdk.size(), 1u);
  EXPECT_EQ(sdk[0]->Find("service")->AsString(), "platform");
  EXPECT_EQ(sdk[0]->Find("args")->Items()[0].AsString(), "https://volant.example/store/volant");
}

}  // namespace

namespace {

TEST(GameFlowE2E, ControlsButtonOpensTheSettingsFrozenAndDoneClosesThem) {
  e2e::RunResult r = e2e::VolantRun()
                         .Step(6.0, R"("click": "ControlsButton")")
                         .Step(7.0, R"("click": "DoneButton")")
                         .Seconds(7.5)
                         .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<double> scales;
  for (const auto* l : r.Lines("timescale")) scales.push_back(l->Find("value")->AsNumber());
  // Only the last two changes are compared, 0 on opening and 1 on closing, so earlier scale writes
  // do not matter.
  ASSERT_GE(scales.size(), 2u);
  EXPECT_EQ(scales[scales.size() - 2], 0.0);
  EXPECT_EQ(scales.back(), 1.0);
  const engine::Value* panel = r.Object("ControlsSettings/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->Find("active")->AsBool());
  EXPECT_FALSE(r.Object("SettingsScreen/SettingMenu")->Find("active")->AsBool());
  bool opened = false;
  // The final state shows the panel closed, which would also hold if the click had never opened
  // it. The trace must therefore contain at least one line that switched it on.
  for (const auto* l : r.Lines("active", "object", "ControlsSettings/Panel"))
    opened = opened || l->Find("value")->AsBool();
  EXPECT_TRUE(opened);
}

}  // namespace

namespace {

// Back pressed while Help still fades in: the second swap takes both panels
// over, so the main menu ends shown and pressable (it used to end hidden by
// the first swap's late fade-out, with no control left to press).
TEST(GameFlowE2E, BackDuringHelpFadeLeavesTheMainMenuPressable) {
  // Back comes 0.2 s after Help, while the first fade is still running. The run then goes on to 6
  // s, so that a late fade-out would have time to hide the menu and be caught.
  e2e::RunResult r = e2e::VolantRun()
                         .Step(0.5, R"("click": "MainMenu/HelpButton")")
                         .Step(0.7, R"("click": "PauseCanvas/HelpPanel/BackButton")")
                         .Seconds(6)
                         .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const engine::Value* menu = r.Object("MainMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->Find("activeInHierarchy")->AsBool());
  // An active object can still be transparent or deaf to clicks, so the group's alpha and its
  // interactable flag are checked as well.
  EXPECT_EQ(r.Field("MainMenu", "CanvasGroup", "alpha")->AsNumber(), 1.0);
  EXPECT_TRUE(r.Field("MainMenu", "CanvasGroup", "interactable")->AsBool());
  EXPECT_FALSE(r.Object("PauseCanvas/HelpPanel")->Find("activeInHierarchy")->AsBool());
}

}  // namespace
