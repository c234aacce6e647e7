// CrashController: on the plane; judges each new contact by the strength of
// its impulse.
//
// Above `hitImpulse` (and not against the take-off platform) it is a hit: the
// clip in `crash` plays on the plane's sound source, if that source is
// active and enabled, and the camera's film grain runs for one second of
// scaled game time. Above `crashImpulse` (anywhere, the platform included) it
// is a crash: the clip in `hit` plays (source set, active or not), the
// trails stop and clear, and the level fails through GameManager::LevelFail.
// A hard knock away from the platform runs both, the hit first. Both
// comparisons are strict. (The two clip fields are named the other way
// round from their use; scenes set them by these names.)
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace Volant {

class CrashController : public engine::Behaviour {
 public:
  float crashImpulse = 10.0f;
  float hitImpulse = 5.0f;
  engine::AudioClipRef crash;  // played by a hit
  engine::AudioClipRef hit;    // played by a crash

  static void Reflect(engine::TypeBuilder<CrashController>& t);

 protected:
  void OnStarted() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void RegisterHit();
  void RegisterCrash();
  engine::Routine CameraNoise();

  engine::Ref<engine::AudioSource> _soundSource;
};

}  // namespace Volant
