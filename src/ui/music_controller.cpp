/*
 * Moves the sound from menu music to flight music as game events arrive. OnEnabled subscribes the
 * handlers and OnDisabled removes them. Both fades are routines that take one step per frame,
 * measured in real time, and put the volume back once the source is silent. _gameplayFading and
 * _gameplayFadeVolume let HandleRevive undo a flight fade that it cuts short.
 */
#include "ui/music_controller.h"

#include "common/simple_action.h"
#include "game_flow/take_off_publisher.h"
#include "outcome/revive_permission_provider.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"
#include "ui/ui_events_publisher.h"

namespace Volant {

namespace {
// The menu curve spans 10 s at speed 1 and 5 s at speed 2.
constexpr float kMenuFadeRate = 0.1f;      // progress per second at speed 1
constexpr float kGameplayFadeRate = 0.5f;  // progress per second
// SmoothStep flattens out towards zero, so the fades end at 1% and do not wait for the slow tail.
constexpr float kFadeDone = 0.01f;
constexpr float kGameplayDelay = 0.5f;
}  // namespace

void MusicController::OnLoaded() {
  engine::AudioSource* m = menu.Get();
  if (!m || !enabled()) return;
  // Read before a fade changes it: MenuFadeOut scales from this value and restores it at the end.
  _initMenuVolume = m->volume();
  if (playOnStart) m->Play();
}

void MusicController::OnEnabled() {
  if (changeMusicOnTakeOff) {
    _subscriptions.Add(UIEventsPublisher::OnPlayEvent, SimpleAction::Of<&MusicController::OnPlayClicked>(this));
    _subscriptions.Add(TakeOffPublisher::OnTakeOffEvent, SimpleAction::Of<&MusicController::StartGameplay>(this));
  }
  // The revive handlers do not depend on changeMusicOnTakeOff, so the flight music still reacts to
  // a revive when that flag is off.
  _subscriptions.Add(RevivePermissionProvider::OnReviveRequested,
                     SimpleAction::Of<&MusicController::HandleReviveRequest>(this));
  _subscriptions.Add(RevivePermissionProvider::OnReviveGranted, SimpleAction::Of<&MusicController::HandleRevive>(this));
}

void MusicController::OnDisabled() {
  _subscriptions.Clear();
}

void MusicController::OnPlayClicked() {
  StartRoutine(MenuFadeOut());
}

engine::Routine MusicController::MenuFadeOut() {
  const engine::Time& time = engine().time();
  const double t0 = time.RealTime();
  float progress = 1.0f;
  do {
    // At speed 1, 5 s into the fade the third argument is 0.5, so progress is 0.5 and the music is
    // at half its initial volume.
    progress = engine::math::SmoothStep(
        1.0f, 0.0f, menuMusicFadeOutSpeed * (static_cast<float>(time.RealTime() - t0) * kMenuFadeRate));
    // The reference is resolved again in each step, since the source may have gone while the
    // routine was suspended.
    if (engine::AudioSource* m = menu.Get()) m->SetVolume(progress * _initMenuVolume);
    co_await engine::EndOfFrame();
  } while (progress > kFadeDone);
  if (engine::AudioSource* m = menu.Get()) {
    // Stopping comes first; restoring the volume while the source still played would make the
    // music jump back up.
    m->Stop();
    m->SetVolume(_initMenuVolume);
  }
}

void MusicController::StartGameplay() {
  CallLater(kGameplayDelay, [this] { StartGameplayCore(); });
}

void MusicController::StartGameplayCore() {
  engine::AudioSource* g = gameplay.Get();
  // A source that is already playing is left alone, so take-off and a granted revive can both end
  // up here without restarting the music.
  if (g && !g->isPlaying()) g->Play();
}

void MusicController::HandleReviveRequest() {
  if (gameplay) StartRoutine(GameplayFadeOut());
}

engine::Routine MusicController::GameplayFadeOut() {
  engine::AudioSource* g = gameplay.Get();
  if (!g) co_return;
  const float initVolume = g->volume();
  _gameplayFading = true;
  // Kept in a member too, because HandleRevive can stop this routine and its local initVolume is
  // then out of reach.
  _gameplayFadeVolume = initVolume;
  const engine::Time& time = engine().time();
  const double t0 = time.RealTime();
  float progress = 1.0f;
  do {
    progress = engine::math::SmoothStep(1.0f, 0.0f, static_cast<float>(time.RealTime() - t0) * kGameplayFadeRate);
    if (engine::AudioSource* s = gameplay.Get()) s->SetVolume(progress * initVolume);
    co_await engine::EndOfFrame();
  } while (progress > kFadeDone);
  _gameplayFading = false;
  if (engine::AudioSource* s = gameplay.Get()) {
    s->Pause();
    s->SetVolume(initVolume);
  }
}

void MusicController::HandleRevive() {
  engine::AudioSource* g = gameplay.Get();
  if (!g) return;
  // The fade has to stop before the volume is restored: another step would lower it again, and the
  // fade's end would pause the music just started.
  StopAllRoutines();
  // Still set only when the fade was cut short. A fade from 0.8 stopped after 1 s stands at 0.4
  // and goes back to 0.8 here.
  if (_gameplayFading) {
    _gameplayFading = false;
    g->SetVolume(_gameplayFadeVolume);
  }
  StartGameplayCore();
}

void MusicController::Pause() {
  // Both sources are checked because they can overlap: the flight music may start while the menu
  // fade is still running.
  if (engine::AudioSource* m = menu.Get(); m && m->isPlaying()) m->Pause();
  if (engine::AudioSource* g = gameplay.Get(); g && g->isPlaying()) g->Pause();
}

void MusicController::UnPause() {
  if (engine::AudioSource* m = menu.Get(); m && !m->isPlaying()) m->UnPause();
  if (engine::AudioSource* g = gameplay.Get(); g && !g->isPlaying()) g->UnPause();
}

void MusicController::Reflect(engine::TypeBuilder<MusicController>& t) {
  t.Field("menu", &MusicController::menu);
  t.Field("gameplay", &MusicController::gameplay);
  t.Field("playOnStart", &MusicController::playOnStart);
  t.Field("changeMusicOnTakeOff", &MusicController::changeMusicOnTakeOff);
  t.Field("menuMusicFadeOutSpeed", &MusicController::menuMusicFadeOutSpeed);
  t.ReadOnly("_initMenuVolume", [](const MusicController& m) { return m._initMenuVolume; });
  t.Operation("Pause", &MusicController::Pause);
  t.Operation("UnPause", &MusicController::UnPause);
}

}  // namespace Volant
