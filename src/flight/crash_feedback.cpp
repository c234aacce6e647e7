/*
 * Turns the first hard collision into a particle effect, a sound and a camera shake, all from
 * OnCollisionEnter. The outputs are independent: one whose object or clip is missing is skipped
 * and the rest still run.
 */
#include "flight/crash_feedback.h"

#include "flight/camera_shake.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/trace.h"
#include "platform/physics/collision.h"
#include "platform/render/particle_system.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void CrashFeedback::OnCollisionEnter(const engine::Collision& collision) {
  // The impulse must exceed the threshold: with 10, exactly 10 is ignored and doesn't use up the
  // one crash.
  if (_crashed || collision.ImpulseMagnitude() <= crashImpulse) return;
  _crashed = true;
  // A collision without a game object counts as land and gets the burst.
  bool water = collision.gameObject && collision.gameObject->layer() == engine::Layers::kWater;
  engine::Vector3 at = transform().Position();
  // The first contact point is preferred; the plane's own position stands in when there are none.
  if (!collision.contacts.empty()) at = collision.contacts.front().point;
  if (engine::ParticleSystem* effect = (water ? splash : burst).Get()) {
    effect->transform().SetPosition(at);
    effect->Play();
  }
  if (auto* source = GetComponent<engine::AudioSource>(); source && crashSound) source->PlayOneShot(crashSound);
  if (CameraShake* shake = engine().FindFirst<CameraShake>()) shake->Shake(shakeSeconds, shakeAmplitude);
  engine::Trace::Begin("feedback").Str("op", "crash").Str("effect", water ? "splash" : "burst").End();
}

void CrashFeedback::Reflect(engine::TypeBuilder<CrashFeedback>& t) {
  t.Field("crashImpulse", &CrashFeedback::crashImpulse);
  t.Field("splash", &CrashFeedback::splash);
  t.Field("burst", &CrashFeedback::burst);
  t.Field("crashSound", &CrashFeedback::crashSound);
  t.Field("shakeSeconds", &CrashFeedback::shakeSeconds);
  t.Field("shakeAmplitude", &CrashFeedback::shakeAmplitude);
  t.ReadOnly("crashed", [](const CrashFeedback& c) { return c.Crashed(); });
}

}  // namespace Volant
