// Pause: the two states, the frozen-game guard, the "Cancel" button and the
// on-screen pause button.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"
#include "ui/music_controller.h"
#include "ui/pause_button.h"
#include "ui/pause_controller.h"

namespace {

using Volant::PauseController;

class PauseTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    panel = Create("PausePanel");
    panel->SetActive(false);
    engine::GameObject* music = Create("Music");
    music->SetActive(false);
    menu = music->AddComponent<engine::AudioSource>();
    menu->clip = engine::AudioClips::Find("synth:menu-theme");
    menu->loop = true;
    auto* mc = music->AddComponent<Volant::MusicController>();
    mc->menu = menu;
    mc->changeMusicOnTakeOff = false;
    music->SetActive(true);
    pause = Create("Pause")->AddComponent<PauseController>();
    pause->pausePanelObject = panel;
    PauseController::OnPauseEvent += SimpleAction::Of<&PauseTest::CountPause>(this);
    PauseController::OnUnPauseEvent += SimpleAction::Of<&PauseTest::CountUnPause>(this);
    Step();
  }
  void TearDown() override {
    PauseController::OnPauseEvent -= SimpleAction::Of<&PauseTest::CountPause>(this);
    PauseController::OnUnPauseEvent -= SimpleAction::Of<&PauseTest::CountUnPause>(this);
    EngineFixture::TearDown();
  }
  void CountPause() { ++pauses; }
  void CountUnPause() { ++unpauses; }
  void PressCancel() {
    auto& input = engine::InputSystem::Of(Engine());
    input.SetButton("Cancel", true);
    Step();
    input.SetButton("Cancel", false);
    Step();
  }
  float Scale() { return Engine().time().TimeScale(); }

  engine::GameObject* panel = nullptr;
  engine::AudioSource* menu = nullptr;
  PauseController* pause = nullptr;
  int pauses = 0, unpauses = 0;
};

TEST_F(PauseTest, PauseFreezesOnceAndUnpauseAlwaysRunsEveryStep) {
  ASSERT_TRUE(menu->isPlaying());
  pause->Pause();
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(menu->isPlaying());
  pause->Pause();  // already paused
  EXPECT_EQ(pauses, 1);
  pause->Unpause();
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_EQ(unpauses, 1);
  // Unpause while running, and after a slow-motion phase: still all steps.
  Engine().time().SetTimeScale(0.5f);
  panel->SetActive(true);
  pause->Unpause();
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(unpauses, 2);
}

TEST_F(PauseTest, AFrozenGameIsNotPausedAgain) {
  Engine().time().SetTimeScale(0.0f);  // an end panel froze the game
  pause->Pause();
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_EQ(pauses, 0);
}

TEST_F(PauseTest, CancelTogglesOnlyWhileEnabledAndWhenPanelAndStateAgree) {
  pause->SetEnabled(false);  // before the level start
  PressCancel();
  EXPECT_FALSE(pause->IsPaused());
  pause->SetEnabled(true);
  PressCancel();
  EXPECT_TRUE(pause->IsPaused());
  EXPECT_EQ(pauses, 1);
  // A held button is one press.
  engine::InputSystem::Of(Engine()).SetButton("Cancel", true);
  Step(3);
  EXPECT_FALSE(pause->IsPaused());
  engine::InputSystem::Of(Engine()).SetButton("Cancel", false);
  Step();
  EXPECT_EQ(unpauses, 1);
  PressCancel();
  EXPECT_TRUE(pause->IsPaused());
  // A sub-menu hid the panel: Cancel leaves the game paused.
  panel->SetActive(false);
  PressCancel();
  EXPECT_TRUE(pause->IsPaused());
  EXPECT_EQ(unpauses, 1);
  // Running with the panel shown: nothing either.
  pause->Unpause();
  panel->SetActive(true);
  PressCancel();
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_EQ(pauses, 2);
}

TEST_F(PauseTest, PauseButtonPausesUnlessSwitchedOff) {
  auto* button = Create("PauseButton")->AddComponent<Volant::PauseButton>();
  pause->SetEnabled(false);  // the on-screen button works before the level start
  button->active = false;
  button->OnClick();
  EXPECT_FALSE(pause->IsPaused());
  button->active = true;
  button->OnClick();
  EXPECT_TRUE(pause->IsPaused());
  EXPECT_EQ(pauses, 1);
  // Without a controller in the scene the button does nothing.
  Engine().DestroyNow(&pause->gameObject());
  pause = nullptr;
  button->OnClick();
  EXPECT_EQ(pauses, 1);
}

TEST_F(PauseTest, AMenuMusicStoppedByItsFadeStaysSilentAfterUnpause) {
  menu->Stop();
  pause->Pause();
  pause->Unpause();
  EXPECT_FALSE(menu->isPlaying());
}

}  // namespace
