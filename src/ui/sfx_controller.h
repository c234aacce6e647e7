// SfxController: one-shot sounds for fuel running low, fuel running out and
// a granted revive, all played on `audioSource` over whatever it plays.
// Without an audioSource the component switches itself off when it becomes
// active and subscribes nothing; a missing clip makes its handler silent.
#pragma once

#include "common/subscriptions.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace Volant {

class SfxController : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipRef lowFuelSound;
  engine::AudioClipRef levelFailSound;
  engine::AudioClipRef userRevivedSound;

  static void Reflect(engine::TypeBuilder<SfxController>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void HandleFuelLow();
  void HandleFuelEmpty();
  void HandleRevive();
  void PlayOnce(const engine::AudioClipRef& clip);
  Subscriptions _subscriptions;
};

}  // namespace Volant
