// ButtonSound: the click sound of a control. At start it takes the audio
// source of the active object named `audioSourceContainerName` ("SoundFX");
// without one, clicks are silent. PlaySound() plays `sound` as a one-shot on
// it; PlaySound(activated), for toggles, plays only when turned on.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

class ButtonSound : public engine::Behaviour {
 public:
  std::string audioSourceContainerName = "SoundFX";
  engine::AudioClipRef sound;

  virtual void PlaySound();
  virtual void PlaySound(bool activated);

  static void Reflect(engine::TypeBuilder<ButtonSound>& t);

 protected:
  void OnStarted() override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
};
