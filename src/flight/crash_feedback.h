// CrashFeedback: the look and sound of a crash. On the plane: when a
// contact begins with an impulse above `crashImpulse` (the plane's crash
// threshold), it plays `splash` where the plane is when what it hit is on
// the "Water" layer and `burst` otherwise (both particle effects that play
// out on real time, over the frozen fail panel), plays `crashSound` on the
// plane's source and shakes the scene's CameraShake for `shakeSeconds` by
// `shakeAmplitude` metres. One crash per flight: later contacts are quiet.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class ParticleSystem;
}  // namespace engine

namespace Volant {

class CrashFeedback : public engine::Behaviour {
 public:
  float crashImpulse = 10.0f;
  engine::Ref<engine::ParticleSystem> splash;
  engine::Ref<engine::ParticleSystem> burst;
  engine::AudioClipRef crashSound;
  float shakeSeconds = 0.6f;
  float shakeAmplitude = 0.5f;

  bool Crashed() const { return _crashed; }

  static void Reflect(engine::TypeBuilder<CrashFeedback>& t);

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool _crashed = false;
};

}  // namespace Volant
