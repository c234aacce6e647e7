// Menus, pause, music and plane selection through the real level scene,
// headless, driven by clicks and keys as a player would.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

constexpr const char* kMenu = "MainMenu";

double At(const engine::Value* line, const char* clock = "rt") {
  return line ? line->Find(clock)->AsNumber() : -1;
}

// Real time at which the level scene's menu music started: the scene's start.
double SceneStart(const RunResult& r) {
  auto lines = r.Lines("audio", "object", "Music/MenuMusic");
  return lines.empty() ? -1 : At(lines.front());
}

// The first trace line of `kind` about `object` whose "value" is `on`.
const engine::Value* First(const RunResult& r, const char* kind, const std::string& object, bool on) {
  for (const engine::Value* l : r.Lines(kind, "object", object))
    if (l->Find("value")->AsBool() == on) return l;
  return nullptr;
}

// The first audio line of an operation on a source.
const engine::Value* Audio(const RunResult& r, const std::string& object, const std::string& op) {
  for (const engine::Value* l : r.Lines("audio", "object", object))
    if (l->Find("op")->AsString() == op) return l;
  return nullptr;
}

double Number(const engine::Value* v) {
  return v ? v->AsNumber() : NAN;
}
bool Flag(const engine::Value* v) {
  return v && v->AsBool();
}

TEST(UiE2E, MainMenuAppearsOnItsStagedTimeline) {
  RunResult r = VolantRun().Step(1.0, R"("click": "PlayButton")").Seconds(5.4).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  double t0 = SceneStart(r);
  ASSERT_GT(t0, 0);
  // Play cannot be pressed while it is still hidden.
  EXPECT_NE(r.stderrText.find("click: 'MainMenu/PlayButton' is not interactable"), std::string::npos);
  EXPECT_TRUE(r.Events("OnPlayEvent").empty());
  EXPECT_NEAR(At(First(r, "enabled", std::string(kMenu) + "/Logo", true)), t0 + 3.0, 0.03);
  // At 5.4 s the Play button is interactable and fading in at 0.7 per second;
  // the controls button and the instructions are still to come.
  EXPECT_TRUE(Flag(r.Field(std::string(kMenu) + "/PlayButton", "CanvasGroup", "interactable")));
  EXPECT_NEAR(Number(r.Field(std::string(kMenu) + "/PlayButton", "CanvasGroup", "alpha")), 0.7 * (5.4 - t0 - 5.0),
              0.03);
  EXPECT_FALSE(Flag(r.Field(std::string(kMenu) + "/ControlsButton", "CanvasGroup", "interactable")));
  EXPECT_EQ(First(r, "enabled", std::string(kMenu) + "/Instructions", true), nullptr);

  RunResult later = VolantRun().Seconds(9.0).Run();
  ASSERT_EQ(later.exitCode, 0) << later.stderrText;
  t0 = SceneStart(later);
  EXPECT_NEAR(At(First(later, "enabled", std::string(kMenu) + "/Instructions", true)), t0 + 6.0, 0.03);
  EXPECT_TRUE(Flag(later.Field(std::string(kMenu) + "/ControlsButton", "CanvasGroup", "interactable")));
  EXPECT_NEAR(Number(later.Field(std::string(kMenu) + "/Logo", "Image", "rendererAlpha")), 1.0, 1e-6);
  EXPECT_NEAR(Number(later.Field(std::string(kMenu) + "/Instructions", "Image", "rendererAlpha")), 1.0, 1e-6);
}

TEST(UiE2E, PlayFadesTheMenuAndItsMusicOverAboutNineAndAHalfSeconds) {
  RunResult r = VolantRun().Step(9.0, R"("click": "PlayButton")").Seconds(19.5).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Events("OnPlayEvent").size(), 1u);
  double play = At(r.Events("OnPlayEvent").front());
  const engine::Value* stop = Audio(r, "Music/MenuMusic", "stop");
  ASSERT_NE(stop, nullptr);
  EXPECT_NEAR(At(stop) - play, 9.41, 0.05);
  EXPECT_FALSE(Flag(r.Field("Music/MenuMusic", "AudioSource", "isPlaying")));
  EXPECT_NEAR(Number(r.Field("Music/MenuMusic", "AudioSource", "volume")), 0.7, 1e-6);
  // The buttons faded out; the click was heard on the sound-effects source.
  EXPECT_NEAR(Number(r.Field(std::string(kMenu) + "/PlayButton", "CanvasGroup", "alpha")), 0.0, 1e-6);
  EXPECT_NE(Audio(r, "SoundFX", "oneshot"), nullptr);
  // The showroom camera gave way to the play camera; the flight display is up.
  EXPECT_TRUE(r.Active("CameraRig/Pivot/MainCamera"));
  EXPECT_FALSE(r.Active("Showroom/ShopCam"));
  EXPECT_TRUE(r.Active("PauseCanvas/PauseButton"));
}

TEST(UiE2E, PauseFreezesTimeRaisesTheEventOnceAndResumeRunsAgain) {
  RunResult r = VolantRun()
                    .Step(9.0, R"("click": "PlayButton")")
                    .Step(10.0, R"("click": "PauseButton")")
                    .Step(10.5, R"("click": "PauseButton")")
                    .Step(12.0, R"("click": "ResumeButton")")
                    .Seconds(12.5)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.Events("OnPauseEvent").size(), 1u);
  EXPECT_EQ(r.Events("OnUnPauseEvent").size(), 1u);
  auto scales = r.Lines("timescale");
  ASSERT_GE(scales.size(), 2u);
  EXPECT_EQ(scales[scales.size() - 2]->Find("value")->AsNumber(), 0.0);
  EXPECT_NEAR(At(scales[scales.size() - 2]), 10.0, 0.02);
  EXPECT_EQ(scales.back()->Find("value")->AsNumber(), 1.0);
  // Game time stood still for the two seconds of the pause.
  EXPECT_NEAR(r.dump.Find("gt")->AsNumber(), 12.5 - 2.0, 0.05);
  EXPECT_FALSE(r.Active("PauseCanvas/PausePanel"));
  // The music was held and resumed with the game.
  EXPECT_NEAR(At(Audio(r, "Music/MenuMusic", "pause")), 10.0, 0.02);
  EXPECT_NEAR(At(Audio(r, "Music/MenuMusic", "unpause")), 12.0, 0.02);
}

TEST(UiE2E, CancelPausesAndUnpausesOnlyOnceTheLevelHasStarted) {
  RunResult r = VolantRun()
                    .Step(4.0, R"("key": "escape", "held": true)")
                    .Step(4.1, R"("key": "escape", "held": false)")
                    .Step(9.0, R"("click": "PlayButton")")
                    .Step(10.0, R"("key": "escape", "held": true)")
                    .Step(10.1, R"("key": "escape", "held": false)")
                    .Step(11.0, R"("key": "escape", "held": true)")
                    .Step(11.1, R"("key": "escape", "held": false)")
                    .Seconds(11.5)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto pauses = r.Events("OnPauseEvent");
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_NEAR(At(pauses.front()), 10.0, 0.02);
  ASSERT_EQ(r.Events("OnUnPauseEvent").size(), 1u);
  EXPECT_NEAR(At(r.Events("OnUnPauseEvent").front()), 11.0, 0.02);
  EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 1.0);
}

TEST(UiE2E, CrossFadesCompleteWhilePausedAndBackReturnsToTheRightPanel) {
  // Before the level start, back leads to the main menu.
  RunResult before = VolantRun()
                         .Step(8.5, R"("click": "MainMenu/HelpButton")")
                         .Step(9.5, R"("click": "PauseCanvas/HelpPanel/BackButton")")
                         .Seconds(10.5)
                         .Run();
  ASSERT_EQ(before.exitCode, 0) << before.stderrText;
  EXPECT_TRUE(before.Active(kMenu));
  EXPECT_NEAR(Number(before.Field(kMenu, "CanvasGroup", "alpha")), 1.0, 1e-6);
  EXPECT_FALSE(before.Active("PauseCanvas/HelpPanel"));
  EXPECT_FALSE(before.Active("PauseCanvas/PausePanel"));

  // Paused after the start: the help panel fades in on real time, and back
  // leads to the pause menu.
  auto pausedWithHelp = [](VolantRun& run) -> VolantRun& {
    return run.Step(9.0, R"("click": "PlayButton")")
        .Step(10.0, R"("click": "PauseButton")")
        .Step(10.5, R"("click": "PauseCanvas/PausePanel/HelpButton")");
  };
  VolantRun helpRun;
  RunResult help = pausedWithHelp(helpRun).Seconds(11.3).Run();
  ASSERT_EQ(help.exitCode, 0) << help.stderrText;
  EXPECT_EQ(help.dump.Find("timeScale")->AsNumber(), 0.0);
  EXPECT_NEAR(Number(help.Field("PauseCanvas/HelpPanel", "CanvasGroup", "alpha")), 1.0, 1e-6);
  EXPECT_FALSE(help.Active("PauseCanvas/PausePanel"));

  VolantRun backRun;
  RunResult back =
      pausedWithHelp(backRun).Step(11.5, R"("click": "PauseCanvas/HelpPanel/BackButton")").Seconds(12.3).Run();
  ASSERT_EQ(back.exitCode, 0) << back.stderrText;
  EXPECT_TRUE(back.Active("PauseCanvas/PausePanel"));
  EXPECT_NEAR(Number(back.Field("PauseCanvas/PausePanel", "CanvasGroup", "alpha")), 1.0, 1e-6);
  EXPECT_FALSE(back.Active("PauseCanvas/HelpPanel"));
  EXPECT_EQ(back.dump.Find("timeScale")->AsNumber(), 0.0);
}

TEST(UiE2E, PlaneSelectionWrapsBothWaysAndPersists) {
  const char* models[] = {"Classic", "Spitfire", "Blimp", "Gunship"};
  auto shown = [&](const RunResult& r) {
    std::string out;
    for (const char* m : models)
      if (r.Active(std::string("Showroom/Models/") + m)) out += (out.empty() ? "" : ",") + std::string(m);
    return out;
  };
  RunResult first = VolantRun().Step(8.5, R"("click": "PrevPlaneButton")").Seconds(8.7).Run();
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_EQ(shown(first), "Gunship");
  EXPECT_EQ(first.PrefValue("Plane"), 3);
  EXPECT_TRUE(first.Active("Showroom/ShopCam"));
  EXPECT_FALSE(first.Active("CameraRig/Pivot/MainCamera"));

  RunResult wrapped = VolantRun()
                          .Pref("Plane", 3)
                          .Step(8.5, R"("click": "NextPlaneButton")")
                          .Step(8.6, R"("click": "NextPlaneButton")")
                          .Seconds(8.8)
                          .Run();
  ASSERT_EQ(wrapped.exitCode, 0) << wrapped.stderrText;
  EXPECT_EQ(shown(wrapped), "Spitfire");
  EXPECT_EQ(wrapped.PrefValue("Plane"), 1);

  // The next start of the app shows the stored model, with the cameras as authored.
  RunResult again = VolantRun().Pref("Plane", 1).Seconds(1.0).Run();
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_EQ(shown(again), "Spitfire");
  EXPECT_FALSE(again.Active("Showroom/ShopCam"));
}

}  // namespace
