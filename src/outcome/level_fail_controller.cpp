/*
 * Turns two static events into the fail sequence and its undoing. The empty-fuel event starts a
 * wait routine, which hands over to a second routine for the slow-down; each has its own handle,
 * so the sequence can be stopped at either stage. A granted revive stops both, restarts time and
 * runs a separate bloom ease back to the values read when the component started.
 */
#include "outcome/level_fail_controller.h"

#include "outcome/fuel_controller.h"
#include "outcome/revive_permission_provider.h"
#include "outcome/slow_motion.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/render/image_effects.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas_group.h"

namespace Volant {

using engine::math::Lerp;

void LevelFailController::OnEnabled() {
  _subscriptions.Add(FuelController::OnFuelEmptyEvent, SimpleAction::Of<&LevelFailController::HandleLevelFailed>(this));
  _subscriptions.Add(RevivePermissionProvider::OnReviveGranted,
                     SimpleAction::Of<&LevelFailController::HandleReviveGranted>(this));
}

void LevelFailController::OnDisabled() {
  _subscriptions.Clear();
}

void LevelFailController::OnStarted() {
  // Without a bloom in the scene both defaults stay 0; nothing uses them then unless one appears
  // later.
  if (engine::Bloom* bloom = engine().FindFirst<engine::Bloom>()) {
    _defaultBloomIntensity = bloom->intensity;
    _defaultBloomThreshold = bloom->threshold;
  }
}

void LevelFailController::HandleLevelFailed() {
  if (showLevelFailMenu) {
    // One sequence at a time: a new one replaces one that still runs.
    StopRoutine(failRoutine_);
    // FailRoutine ends once it has started the slow-down, so stopping its handle alone would leave
    // the ease running.
    StopRoutine(slowDown_);
    failRoutine_ = StartRoutine(FailRoutine());
    return;
  }
  engine().time().SetTimeScale(1.0f);
  engine().scenes().LoadScene(engine().ActiveScene().name());
}

engine::Routine LevelFailController::FailRoutine() {
  co_await engine::Wait(1.0f);
  engine::Bloom* bloom = engine().FindFirst<engine::Bloom>();
  // With no bloom there is no ease: the game freezes in one step and the menu appears at its
  // present alpha.
  if (!bloom) {
    engine().time().SetTimeScale(0.0f);
    if (levelFailMenu) levelFailMenu->gameObject().SetActive(true);
    co_return;
  }
  if (levelFailMenu) {
    levelFailMenu->SetAlpha(0.0f);
    levelFailMenu->gameObject().SetActive(true);
  }
  constexpr float kTargetIntensity = 2.2f;
  constexpr float kTargetThreshold = 0.3f;
  // The ease spans many frames, so the step holds references and looks both objects up each time;
  // either may be gone by then.
  engine::Ref<engine::Bloom> bloomRef(bloom);
  engine::Ref<engine::CanvasGroup> menu = levelFailMenu;
  auto step = [bloomRef, menu](float k, float tween) {
    if (engine::Bloom* b = bloomRef.Get()) {
      // Each step covers the fraction k of what is left: with k = 0.025 an intensity of 1.0
      // becomes 1.0 + 0.025 × 1.2 = 1.03.
      b->intensity = Lerp(b->intensity, kTargetIntensity, k);
      b->threshold = Lerp(b->threshold, kTargetThreshold, k);
    }
    if (engine::CanvasGroup* m = menu.Get()) m->SetAlpha(1.0f - tween);
  };
  // The ease stops at a tween just under 0.1, where the alpha is only about 0.9; this completes
  // the fade.
  auto done = [menu] {
    if (engine::CanvasGroup* m = menu.Get()) m->SetAlpha(1.0f);
  };
  slowDown_ = StartRoutine(EaseToStop(engine(), SlowMotion{1.5f, 1.0f, 0.0f}, step, done));
}

bool LevelFailController::IsFailSequenceRunning() const {
  return failRoutine_.IsRunning() || slowDown_.IsRunning();
}

void LevelFailController::EndFailSequence() {
  StopRoutine(failRoutine_);
  StopRoutine(slowDown_);
  failRoutine_ = {};
  slowDown_ = {};
  if (levelFailMenu) levelFailMenu->gameObject().SetActive(false);
}

void LevelFailController::HandleReviveGranted() {
  // A grant while the fail sequence still runs ends it: left alone it would
  // go on to freeze the game behind the hidden menu.
  EndFailSequence();
  // A slow-down that ran its course left the scale at 0 and dismissed its guard, so ending the
  // sequence does not restart time by itself.
  engine().time().SetTimeScale(1.0f);
  StartRoutine(TweenIn());
}

engine::Routine LevelFailController::TweenIn() {
  engine::Ref<engine::Bloom> bloom(engine().FindFirst<engine::Bloom>());
  if (!bloom) co_return;
  float target = _defaultBloomIntensity;
  float tween = 1.0f;
  do {
    engine::Bloom* b = bloom.Get();
    if (!b) co_return;
    float dt = engine().time().DeltaTime();
    b->intensity = Lerp(b->intensity, target, 2.0f * dt);
    b->threshold = Lerp(b->threshold, 0.0f, 2.0f * dt);
    tween = Lerp(tween, 0.0f, 3.0f * dt);
    co_await engine::EndOfFrame();
  } while (tween > 0.1f);
  if (engine::Bloom* b = bloom.Get()) {
    // The ease only approaches its goals, so the stored values are set exactly at the end.
    b->intensity = _defaultBloomIntensity;
    b->threshold = _defaultBloomThreshold;
  }
}

void LevelFailController::Reflect(engine::TypeBuilder<LevelFailController>& t) {
  t.Field("showLevelFailMenu", &LevelFailController::showLevelFailMenu)
      .Field("levelFailMenu", &LevelFailController::levelFailMenu)
      .ReadOnly("_defaultBloomIntensity", [](const LevelFailController& c) { return c._defaultBloomIntensity; })
      .ReadOnly("_defaultBloomThreshold", [](const LevelFailController& c) { return c._defaultBloomThreshold; })
      .Operation("HandleLevelFailed", &LevelFailController::HandleLevelFailed);
}

}  // namespace Volant
