/*
 * Looks up the audio source once at start and keeps it in a Ref, so a click needs no search by
 * name; both PlaySound forms end at that Ref.
 */
#include "ui/button_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

void ButtonSound::OnStarted() {
  engine::GameObject* container = engine().FindObject(audioSourceContainerName);
  _audioSource = container ? container->GetComponent<engine::AudioSource>() : nullptr;
}

void ButtonSound::PlaySound() {
  if (engine::AudioSource* source = _audioSource.Get()) source->PlayOneShot(sound);
}

void ButtonSound::PlaySound(bool activated) {
  if (activated) PlaySound();
}

void ButtonSound::Reflect(engine::TypeBuilder<ButtonSound>& t) {
  t.Field("audioSourceContainerName", &ButtonSound::audioSourceContainerName);
  t.Field("sound", &ButtonSound::sound);
  t.ReadOnly("_audioSource", [](const ButtonSound& b) { return b._audioSource; });
  // PlaySound is overloaded, so its address alone is ambiguous; each cast picks one overload, and
  // both are registered under the same name.
  t.Operation("PlaySound", static_cast<void (ButtonSound::*)()>(&ButtonSound::PlaySound));
  t.Operation("PlaySound", static_cast<void (ButtonSound::*)(bool)>(&ButtonSound::PlaySound));
}
