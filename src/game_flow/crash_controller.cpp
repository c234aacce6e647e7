/*
 * Turns one collision callback into up to two reactions, both judged from the same impulse
 * magnitude. The sound source is looked up once at start and tested before each use, while the
 * game manager, film grain and trails are looked up at the moment they are needed, so a scene or
 * plane lacking one of them just skips that part.
 */
#include "game_flow/crash_controller.h"

#include "common/tags.h"
#include "flight/airplane_trails.h"
#include "game_flow/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collision.h"
#include "platform/render/image_effects.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void CrashController::OnStarted() {
  _soundSource = GetComponent<engine::AudioSource>();
}

void CrashController::OnCollisionEnter(const engine::Collision& collision) {
  float m = collision.ImpulseMagnitude();
  bool onPlatform = collision.gameObject && collision.gameObject->CompareTag(Tags::TakeOffPlatform);
  // With the defaults 5 and 10, an impulse of 7 off the platform is only a hit, 12 is a hit and a
  // crash, and exactly 5 is neither.
  if (!onPlatform && m > hitImpulse) RegisterHit();
  if (m > crashImpulse) {
    RegisterCrash();
    if (GameManager* gm = engine().FindFirst<GameManager>()) gm->LevelFail();
  }
}

void CrashController::RegisterHit() {
  if (engine::AudioSource* source = _soundSource.Get(); source && source->IsActiveAndEnabled() && crash)
    source->PlayOneShot(crash);
  StartRoutine(CameraNoise());
}

engine::Routine CrashController::CameraNoise() {
  // Held as a Ref because the effect can be destroyed during the wait, hence the second test
  // before switching it off.
  engine::Ref<engine::FilmGrain> grain(engine().FindFirst<engine::FilmGrain>());
  if (!grain) co_return;
  grain->SetEnabled(true);
  co_await engine::Wait(1.0f);
  if (grain) grain->SetEnabled(false);
}

void CrashController::RegisterCrash() {
  if (engine::AudioSource* source = _soundSource.Get(); source && hit) source->PlayOneShot(hit);
  if (AirplaneTrails* trails = GetComponent<AirplaneTrails>()) {
    trails->DeactivateTrails();
    trails->ClearTrails();
  }
}

void CrashController::Reflect(engine::TypeBuilder<CrashController>& t) {
  t.Field("crashImpulse", &CrashController::crashImpulse)
      .Field("hitImpulse", &CrashController::hitImpulse)
      .Field("crash", &CrashController::crash)
      .Field("hit", &CrashController::hit);
}

}  // namespace Volant
