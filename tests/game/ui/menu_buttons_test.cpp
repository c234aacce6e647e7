// Menu buttons: back to the right panel, quit, load, restart, sound switch,
// click sounds and the slider fill.
#include <gtest/gtest.h>

#include "game_flow/start_level_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"
#include "ui/back_button.h"
#include "ui/button_sound.h"
#include "ui/cross_fade_canvas_groups.h"
#include "ui/exit_button.h"
#include "ui/load_scene_button.h"
#include "ui/restart_level_button.h"
#include "ui/slider_scripts.h"
#include "ui/sound_button.h"

namespace {

// Presses menu buttons by calling their methods and checks the effect on panels, scenes, time
// scale and audio. Each test builds just the objects its button needs, and mostly runs a frame
// first so that components can start and pick their targets. Effects that complete inside the call
// are checked at once; fades and scene loads are checked after more frames.
class MenuButtonsTest : public test::EngineFixture {
 protected:
  engine::CanvasGroup* Panel(const std::string& name, bool shown) {
    auto* g = Create(name)->AddComponent<engine::CanvasGroup>();
    g->gameObject().SetActive(shown);
    return g;
  }
  // A build list of two scenes built empty, so loads can be watched.
  void UseBuildList() {
    Engine().scenes().SetBuildList({{0, "Level1", ""}, {1, "Level2", ""}});
    // Returning true reports the scene as built although nothing was put into it.
    Engine().scenes().SetBuilder([](engine::Scene&, const engine::BuildScene&, std::string&) { return true; });
  }
};

TEST_F(MenuButtonsTest, BackReturnsToTheMainMenuBeforeTheLevelStartAndToThePauseMenuAfter) {
  auto* mainMenu = Panel("MainMenu", false);
  auto* pauseMenu = Panel("PauseMenu", false);
  auto* settings = Panel("Settings", true);
  engine::GameObject* levelObject = Create("Level");
  levelObject->SetActive(false);
  auto* level = levelObject->AddComponent<Volant::StartLevelController>();
  levelObject->SetActive(true);
  engine::GameObject* backObject = Create("Back");
  auto* fade = backObject->AddComponent<Volant::CrossFadeCanvasGroups>();
  // Only the source panel is set here; the target is left for the back button to choose.
  fade->fromGroup = settings;
  auto* back = backObject->AddComponent<Volant::BackButton>();
  back->mainMenu = mainMenu;
  back->pauseMenu = pauseMenu;
  Step();
  EXPECT_EQ(fade->toGroup.Get(), mainMenu);  // chosen at start

  back->Activate();
  EXPECT_TRUE(mainMenu->gameObject().activeSelf());
  // The cross-fade takes one second, so by now it has finished and switched the settings panel
  // off.
  RunFor(1.1);
  EXPECT_FALSE(settings->gameObject().activeSelf());

  // After the level start, and while the game is paused, back goes to the pause menu.
  level->StartLevel();
  ASSERT_TRUE(level->levelStarted());
  Engine().time().SetTimeScale(0.0f);
  // The first cross-fade left this panel inactive and transparent. It is put back first, because a
  // source that is already transparent goes away without a fade.
  settings->gameObject().SetActive(true);
  settings->SetAlpha(1.0f);
  // The target was the main menu until now, so the choice has to be made again on each press and
  // not only at start.
  back->Activate();
  EXPECT_EQ(fade->toGroup.Get(), pauseMenu);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(pauseMenu->alpha(), 1.0f);
  EXPECT_FALSE(settings->gameObject().activeSelf());
}

TEST_F(MenuButtonsTest, BackWithoutALevelControllerKeepsItsPanelAndNeedsItsCrossFade) {
  auto* mainMenu = Panel("MainMenu", false);
  auto* settings = Panel("Settings", true);
  engine::GameObject* backObject = Create("Back");
  auto* fade = backObject->AddComponent<Volant::CrossFadeCanvasGroups>();
  fade->fromGroup = settings;
  auto* back = backObject->AddComponent<Volant::BackButton>();
  back->mainMenu = mainMenu;
  Step();
  // Without a level controller there is no level start to ask about, and the main menu remains the
  // target.
  back->Activate();
  EXPECT_EQ(fade->toGroup.Get(), mainMenu);
  EXPECT_TRUE(mainMenu->gameObject().activeSelf());

  auto* lonely = Create("Lonely")->AddComponent<Volant::BackButton>();
  Step();
  lonely->Activate();
  EXPECT_TRUE(Logged("VOLANT BackButton on 'Lonely' needs a CrossFadeCanvasGroups on its own object"));
}

TEST_F(MenuButtonsTest, RestartReloadsTheActiveSceneAtFullSpeedAndLoadKeepsTheTimeScale) {
  UseBuildList();
  // Makes the second scene active, so that a restart which always loaded the first one would fail
  // the name check.
  ASSERT_TRUE(Engine().scenes().LoadNow(1));
  auto* restart = Create("Restart")->AddComponent<Volant::RestartLevelButton>();
  Engine().time().SetTimeScale(0.0f);  // paused
  restart->Restart();
  // The time scale is restored inside the call, while the scene itself is replaced in the next
  // frame.
  EXPECT_EQ(Engine().time().TimeScale(), 1.0f);
  Step();
  EXPECT_EQ(ActiveScene().name(), "Level2");
  // The rebuilt scene is empty, so the missing button proves a real reload; the name alone would
  // be the same without one.
  EXPECT_EQ(Engine().FindObject("Restart"), nullptr);  // a fresh copy of the scene

  auto* load = Create("Load")->AddComponent<LoadSceneButton>();
  load->sceneName = "Level1";
  Engine().time().SetTimeScale(0.0f);
  load->OnClick();
  // The load goes through even with the game frozen, and the time scale stays at 0 afterwards.
  Step();
  EXPECT_EQ(ActiveScene().name(), "Level1");
  EXPECT_EQ(Engine().time().TimeScale(), 0.0f);

  auto* exit = Create("Exit")->AddComponent<ExitButton>();
  EXPECT_FALSE(Engine().QuitRequested());
  exit->Activate();
  // Quitting is only a request that can be read back, so the test goes on running after it.
  EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(MenuButtonsTest, SoundButtonSetsTheListenerVolumeToExactlyZeroAndOne) {
  auto* sound = Create("Sound")->AddComponent<Volant::SoundButton>();
  auto& audio = engine::AudioSystem::Of(Engine());
  // A value that is neither 0 nor 1, so both calls must really set the volume. The exact
  // comparisons hold because the values are assigned, not computed.
  audio.SetListenerVolume(0.37f);
  sound->TurnOff();
  EXPECT_EQ(audio.ListenerVolume(), 0.0f);
  sound->TurnOn();
  EXPECT_EQ(audio.ListenerVolume(), 1.0f);
}

TEST_F(MenuButtonsTest, ButtonSoundPlaysOnTheSoundFxSourceAndTogglesOnlyWhenTurnedOn) {
  engine::GameObject* fx = Create("SoundFX");
  auto* source = fx->AddComponent<engine::AudioSource>();
  auto* click = Create("Play")->AddComponent<ButtonSound>();
  click->sound = engine::AudioClips::Find("synth:click");
  auto* silent = Create("Other")->AddComponent<ButtonSound>();
  // No object has this name, so the button finds no source and its click must pass without a
  // sound.
  silent->audioSourceContainerName = "NoSuchObject";
  silent->sound = click->sound;
  Step();
  // A reference to the live list, so plays made further down appear in it without asking again.
  auto& records = engine::AudioSystem::Of(Engine()).NullBackend()->Records();
  click->PlaySound(false);
  EXPECT_TRUE(records.empty());
  click->PlaySound(true);
  click->PlaySound();
  silent->PlaySound();
  // The explicit true and the call without an argument each add a record, so the argument defaults
  // to on. The false call and the button without a source add none.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].clip, "synth:click");
  EXPECT_EQ(source->VoiceCount(), 2);
}

TEST_F(MenuButtonsTest, SliderScriptsMirrorTheValueIntoTheFill) {
  auto* slider = Create("Slider")->AddComponent<engine::Slider>();
  slider->SetValue(0.3f);
  auto* fill = Create("Fill")->AddComponent<engine::Image>();
  auto* mirror = Create("Mirror")->AddComponent<SliderScripts>();
  mirror->slider = slider;
  mirror->fill = fill;
  Step();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
  slider->SetValue(0.8f);
  // Changing the slider does not reach the fill by itself in this test, as nothing connects the
  // two; the handler is called by hand.
  mirror->FillSlider();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.8f);
}

}  // namespace
