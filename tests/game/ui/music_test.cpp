// Music and sound effects over a level: the menu fade on Play, the flight
// music after take-off, the revive fades, pause, and the one-shot effects.
#include <gtest/gtest.h>

#include "game_flow/take_off_publisher.h"
#include "outcome/fuel_controller.h"
#include "outcome/revive_permission_provider.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "support/engine_fixture.h"
#include "ui/music_controller.h"
#include "ui/sfx_controller.h"
#include "ui/ui_events_publisher.h"

namespace {

using Volant::MusicController;
using Volant::RevivePermissionProvider;

// Wakes a music controller with a menu source and a flight source, raises the static game events
// and checks which source plays and how loud. Build() sets clips, volumes and options before
// activation, because the controller records the menu volume and may start playing as it wakes.
// The tests freeze the time scale to separate the fades, which run on real time, from the take-off
// delay, which runs on game time.
class MusicTest : public test::EngineFixture {
 protected:
  // Builds the music object inactive, lets the test adjust it, then wakes it.
  MusicController* Build(const std::function<void(MusicController&)>& tune = {}) {
    engine::GameObject* go = Create("Music");
    go->SetActive(false);
    menu = go->AddComponent<engine::AudioSource>();
    menu->clip = engine::AudioClips::Find("synth:menu-theme");
    menu->loop = true;
    menu->SetVolume(0.8f);
    gameplay = Create("Flight", &go->transform())->AddComponent<engine::AudioSource>();
    gameplay->clip = engine::AudioClips::Find("synth:flight-theme");
    gameplay->loop = true;
    gameplay->SetVolume(0.6f);
    music = go->AddComponent<MusicController>();
    music->menu = menu;
    music->gameplay = gameplay;
    if (tune) tune(*music);
    go->SetActive(true);
    return music;
  }
  double Now() { return Engine().time().RealTime(); }
  // Real seconds until the menu music stops.
  double MenuFadeLength() {
    double t0 = Now();
    // Waits at most 30 s, enough for the slowest fade tested (18.82 s). A fade that never ends
    // fails here instead of hanging the test.
    EXPECT_TRUE(RunUntil([&] { return !menu->isPlaying(); }, 30));
    return Now() - t0;
  }

  engine::AudioSource *menu = nullptr, *gameplay = nullptr;
  MusicController* music = nullptr;
};

TEST_F(MusicTest, PlayFadesTheMenuMusicOutOverAboutNineAndAHalfSeconds) {
  Build();
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_FLOAT_EQ(music->InitMenuVolume(), 0.8f);
  Volant::UIEventsPublisher::OnPlayEvent.Raise();
  RunFor(5.0);
  // SmoothStep(1, 0, 0.5) = 0.5 of the recorded volume.
  EXPECT_NEAR(menu->volume(), 0.4f, 0.01f);
  // Real time: a paused game does not hold the fade.
  Engine().time().SetTimeScale(0.0f);
  double rest = MenuFadeLength();
  // The curve spans 10 s, but the fade ends once the factor is down to about 0.01: at 9.41 s, t is
  // 0.941 and SmoothStep(1, 0, t) is about 0.01.
  EXPECT_NEAR(5.0 + rest, 9.41, 0.05);
  EXPECT_FLOAT_EQ(menu->volume(), 0.8f);  // back to its recorded volume, stopped
  // The faded music was stopped rather than paused, so resuming must not bring it back.
  music->UnPause();
  EXPECT_FALSE(menu->isPlaying());
}

TEST_F(MusicTest, FadeSpeedScalesTheMenuFade) {
  struct Case {
    float speed;
    double seconds;
  };
  // The speed divides the 9.41 s of the default fade: 9.41 / 2 is about 4.71 and 9.41 / 0.5 is
  // 18.82.
  for (const Case& c : {Case{2.0f, 4.71}, Case{0.5f, 18.82}}) {
    Build([&](MusicController& m) { m.menuMusicFadeOutSpeed = c.speed; });
    Volant::UIEventsPublisher::OnPlayEvent.Raise();
    EXPECT_NEAR(MenuFadeLength(), c.seconds, 0.05) << c.speed;
    // A controller left alive would still hear the static event when the next case raises it.
    Engine().DestroyNow(&music->gameObject());
  }
}

TEST_F(MusicTest, FlightMusicStartsHalfAnUnfrozenSecondAfterTakeOff) {
  Build();
  Volant::TakeOffPublisher::OnTakeOffEvent.Raise();
  RunFor(0.3);
  Engine().time().SetTimeScale(0.0f);  // paused within the half second
  RunFor(2.0);
  EXPECT_FALSE(gameplay->isPlaying());
  Engine().time().SetTimeScale(1.0f);
  // 0.3 + 0.15 = 0.45 s of game time, just short of the half second. The 2 s spent frozen do not
  // count, and the next 0.1 s passes the mark.
  RunFor(0.15);
  EXPECT_FALSE(gameplay->isPlaying());
  RunFor(0.1);
  EXPECT_TRUE(gameplay->isPlaying());
  EXPECT_FLOAT_EQ(gameplay->volume(), 0.6f);
  // A second take-off leaves the playing music alone.
  float at = gameplay->time();
  Volant::TakeOffPublisher::OnTakeOffEvent.Raise();
  RunFor(0.6);
  // Music that went on playing has moved about 0.6 s ahead. A restart after the half second delay
  // would have put it back near 0.1 s.
  EXPECT_GT(gameplay->time(), at + 0.5f);
}

TEST_F(MusicTest, WithoutChangeOnTakeOffPlayAndTakeOffLeaveTheMusicAlone) {
  Build([](MusicController& m) { m.changeMusicOnTakeOff = false; });
  Volant::UIEventsPublisher::OnPlayEvent.Raise();
  Volant::TakeOffPublisher::OnTakeOffEvent.Raise();
  // Longer than the 9.41 s menu fade and the take-off delay, so either of them would have shown by
  // now.
  RunFor(11.0);
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_FLOAT_EQ(menu->volume(), 0.8f);
  EXPECT_FALSE(gameplay->isPlaying());
  // Revive handling works regardless.
  gameplay->Play();
  RevivePermissionProvider::OnReviveRequested.Raise();
  RunFor(2.0);
  EXPECT_FALSE(gameplay->isPlaying());
}

TEST_F(MusicTest, ReviveRequestFadesTheFlightMusicToAPauseAndAGrantBringsItBack) {
  Build();
  gameplay->Play();
  RunFor(1.0);
  RevivePermissionProvider::OnReviveRequested.Raise();
  RunFor(1.0);
  // SmoothStep(1, 0, 0.5): half of the volume the fade started from.
  EXPECT_NEAR(gameplay->volume(), 0.3f, 0.01f);
  Engine().time().SetTimeScale(0.0f);  // the fail screen froze the game
  double t0 = Now();
  ASSERT_TRUE(RunUntil([&] { return !gameplay->isPlaying(); }, 5));
  // The same curve over 2 s: the fade ends at t = 0.94, which is 1.88 s. The second before the
  // freeze is added because t0 was taken after it.
  EXPECT_NEAR(1.0 + (Now() - t0), 1.88, 0.05);
  // The volume is restored as soon as the source pauses, so the resumed music needs no fade-in.
  EXPECT_FLOAT_EQ(gameplay->volume(), 0.6f);
  EXPECT_GT(gameplay->VoiceCount(), 0);  // paused, not stopped
  RevivePermissionProvider::OnReviveGranted.Raise();
  EXPECT_TRUE(gameplay->isPlaying());  // at once, no delay
  EXPECT_FLOAT_EQ(gameplay->volume(), 0.6f);
}

TEST_F(MusicTest, AReviveGrantedMidFadeStopsItAndRestoresTheVolume) {
  Build();
  gameplay->Play();
  RevivePermissionProvider::OnReviveRequested.Raise();
  RunFor(1.0);
  // Makes sure the grant arrives in the middle of the fade, when the volume is about 0.3.
  ASSERT_LT(gameplay->volume(), 0.5f);
  RevivePermissionProvider::OnReviveGranted.Raise();
  // Runs past the point where the fade would have ended; had it not been stopped, it would have
  // paused the music again.
  RunFor(2.0);
  EXPECT_TRUE(gameplay->isPlaying());
  EXPECT_FLOAT_EQ(gameplay->volume(), 0.6f);
}

TEST_F(MusicTest, PauseActsOnWhicheverSourcePlays) {
  Build();
  // Started by hand next to the menu music, so that both sources play and Pause() has to reach
  // each of them.
  gameplay->Play();
  music->Pause();
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_FALSE(gameplay->isPlaying());
  music->UnPause();
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_TRUE(gameplay->isPlaying());
}

TEST_F(MusicTest, MenuMusicStartsOnlyWhenAskedAndWhenTheControllerIsOn) {
  Build([](MusicController& m) { m.playOnStart = false; });
  EXPECT_FALSE(menu->isPlaying());
  // The volume is recorded even when the music is not started. The disabled controller below never
  // gets that far and still reports 0.
  EXPECT_FLOAT_EQ(music->InitMenuVolume(), 0.8f);
  Engine().DestroyNow(&music->gameObject());
  Build([](MusicController& m) { m.SetEnabled(false); });
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_FLOAT_EQ(music->InitMenuVolume(), 0.0f);
  // Switched off, it listens to nothing.
  Volant::TakeOffPublisher::OnTakeOffEvent.Raise();
  RunFor(1.0);
  EXPECT_FALSE(gameplay->isPlaying());
}

// Adds nothing to the engine fixture; it only gives the effects a test suite of their own.
class SfxTest : public test::EngineFixture {};

TEST_F(SfxTest, EffectsPlayAsOneShotsAndAMissingSourceSwitchesTheControllerOff) {
  engine::GameObject* go = Create("SoundFX");
  go->SetActive(false);
  auto* source = go->AddComponent<engine::AudioSource>();
  auto* sfx = go->AddComponent<Volant::SfxController>();
  sfx->audioSource = source;
  sfx->lowFuelSound = engine::AudioClips::Find("synth:fuel-low");
  sfx->userRevivedSound = engine::AudioClips::Find("synth:revive");  // no fail sound
  // Activation alone subscribes the controller: the events raised below are heard without a frame
  // in between.
  go->SetActive(true);
  auto& records = engine::AudioSystem::Of(Engine()).NullBackend()->Records();
  Volant::FuelController::OnFuelLowEvent.Raise();
  Volant::FuelController::OnFuelLowEvent.Raise();
  Volant::FuelController::OnFuelEmptyEvent.Raise();
  RevivePermissionProvider::OnReviveGranted.Raise();
  std::vector<std::string> clips;
  for (const auto& r : records) clips.push_back(r.clip);
  // Four events give three sounds, in the order raised; the empty tank has no clip assigned and is
  // passed over.
  EXPECT_EQ(clips, (std::vector<std::string>{"synth:fuel-low", "synth:fuel-low", "synth:revive"}));
  EXPECT_EQ(source->VoiceCount(), 3);  // overlapping

  auto* silent = Create("Silent")->AddComponent<Volant::SfxController>();
  // Without an audio source the controller disables itself while it is being added, before any
  // frame.
  EXPECT_FALSE(silent->enabled());
  Volant::FuelController::OnFuelLowEvent.Raise();
  // Only the controller with a source is counted, so the disabled one holds no subscription.
  EXPECT_EQ(Volant::FuelController::OnFuelLowEvent.SubscriberCount(), 1);
  // Deactivating the object must take the controller off the static events, which outlive it.
  go->SetActive(false);
  EXPECT_EQ(Volant::FuelController::OnFuelLowEvent.SubscriberCount(), 0);
  EXPECT_EQ(RevivePermissionProvider::OnReviveGranted.SubscriberCount(), 0);
}

}  // namespace
