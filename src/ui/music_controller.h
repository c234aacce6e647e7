// MusicController: the level scene's menu and flight music.
//
// The menu music starts when the component loads (with playOnStart). With
// changeMusicOnTakeOff, pressing Play fades the menu music out over about
// 9.4 s of real time (SmoothStep over 10 s / menuMusicFadeOutSpeed, ending
// at 1 % volume), then stops it and puts its volume back; the flight music
// starts 0.5 s of game time after take-off. A revive request fades the
// flight music out over about 1.9 s of real time and pauses it with its
// volume restored; a granted revive stops the fades and plays the flight
// music at once. Pause and UnPause act on whichever source plays or is
// paused; UnPause leaves a stopped source silent, so menu music ended by its
// fade stays off.
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace Volant {

class MusicController : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> menu;
  engine::Ref<engine::AudioSource> gameplay;
  bool playOnStart = true;
  bool changeMusicOnTakeOff = true;
  float menuMusicFadeOutSpeed = 1.0f;

  virtual void Pause();
  virtual void UnPause();

  float InitMenuVolume() const { return _initMenuVolume; }

  static void Reflect(engine::TypeBuilder<MusicController>& t);

 protected:
  void OnLoaded() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnPlayClicked();
  void StartGameplay();
  void StartGameplayCore();
  void HandleReviveRequest();
  void HandleRevive();
  engine::Routine MenuFadeOut();
  engine::Routine GameplayFadeOut();

  float _initMenuVolume = 0.0f;
  // The flight volume a running revive fade-out started from, so that a
  // revive granted mid-fade does not leave the music faded down.
  bool _gameplayFading = false;
  float _gameplayFadeVolume = 1.0f;
  Subscriptions _subscriptions;
};

}  // namespace Volant
