/*
 * Turns pickup events into a count on the display and, at the total, into the end of the level.
 * OnStarted fixes the total and subscribes, RegisterPickup counts, and RegisterLevelComplete hands
 * a per-step effect and a closing callback to the EaseToStop routine. Display elements, bloom,
 * music and the completion controller are each optional and are skipped when absent.
 */
#include "outcome/game_progress_tracker.h"

#include <string>
#include <vector>

#include "outcome/fuel_controller.h"
#include "outcome/level_complete_controller.h"
#include "outcome/pickup_sphere.h"
#include "outcome/slow_motion.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/render/image_effects.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/music_controller.h"

namespace Volant {

using engine::math::Lerp;

namespace {
// A reference set in the scene wins over the name lookup. If no object has the name, the field
// stays empty, which the users of the field check for.
template <typename T>
void FindByName(engine::Engine& e, engine::Ref<T>& field, const char* name) {
  if (field) return;
  if (engine::GameObject* go = e.FindObject(name)) field = go->GetComponent<T>();
}

// Shows a counter element: enabled, then faded in from transparent.
void FadeIn(engine::Graphic* g) {
  if (!g) return;
  g->SetEnabled(true);
  // The fade starts from the current alpha, so it is put at 0 first; otherwise an element already
  // opaque would show no fade.
  g->SetRendererAlpha(0.0f);
  g->CrossFadeAlpha(1.0f, 5.0f);
}
}  // namespace

void GameProgressTracker::OnStarted() {
  FindByName(engine(), pickupsCurrentText, "PickupsCurrent");
  FindByName(engine(), pickupsTotalText, "PickupsTotal");
  FindByName(engine(), pickupIconImage, "PickupIcon");
  std::vector<PickupSphere*> pickups;
  engine().FindAll(pickups);
  _numPickupsTotal = static_cast<int>(pickups.size());
  if (pickupsTotalText) pickupsTotalText->SetText(std::to_string(_numPickupsTotal));
  _subscriptions.Add(PickupSphere::OnCollectEvent, SimpleAction::Of<&GameProgressTracker::RegisterPickup>(this));
}

void GameProgressTracker::OnDestroyed() {
  _subscriptions.Clear();
}

void GameProgressTracker::RegisterPickup() {
  // Tested before the increment, so the fade-in belongs to the first pickup alone.
  if (_numPickupsCollected == 0) {
    FadeIn(pickupIconImage.Get());
    FadeIn(pickupsCurrentText.Get());
    FadeIn(pickupsTotalText.Get());
  }
  ++_numPickupsCollected;
  if (pickupsCurrentText) pickupsCurrentText->SetText(std::to_string(_numPickupsCollected));
  // With a total of 10, the tenth pickup completes the level. A tracker that found no pickups has
  // a total of 0, so it completes on the first one collected later, not at the start.
  if (_numPickupsCollected >= _numPickupsTotal) RegisterLevelComplete();
}

void GameProgressTracker::RegisterLevelComplete() {
  // Disabling the model stops its frame step and its handlers, so the tank cannot run empty and
  // announce it during the slow-down.
  if (FuelController* fuel = engine().FindFirst<FuelController>()) fuel->SetEnabled(false);
  // Held as references and resolved again in each step, because the objects may go away while the
  // routine runs over many frames.
  engine::Ref<engine::Bloom> bloom(engine().FindFirst<engine::Bloom>());
  engine::Ref<engine::AudioSource> music;
  if (MusicController* mc = engine().FindFirst<MusicController>()) music = mc->gameplay;
  constexpr float kTargetIntensity = 2.3f;
  constexpr float kTargetThreshold = 0.4f;
  constexpr float kTweenSpeed = 0.5f;
  // Each step moves on from the current value, not from a stored start, so the changes compound:
  // with k at 0.5 an intensity of 0.3 goes to 1.3 and then 1.8, closing in on 2.3. The authored
  // start values are therefore not needed, and the volume heads for 0 in the same way.
  auto step = [bloom, music](float k, float) {
    if (engine::Bloom* b = bloom.Get()) {
      b->intensity = Lerp(b->intensity, kTargetIntensity, k);
      b->threshold = Lerp(b->threshold, kTargetThreshold, k);
    }
    if (engine::AudioSource* m = music.Get()) m->SetVolume(Lerp(m->volume(), 0.0f, k));
  };
  engine::Engine& e = engine();
  // Captures the engine, not the tracker, and looks for the controller only when the slow-down has
  // ended. With no controller in the scene, nothing follows the slow-down.
  auto done = [&e] {
    if (LevelCompleteController* complete = e.FindFirst<LevelCompleteController>()) complete->HandleLevelComplete();
  };
  SlowMotion ease{kTweenSpeed, e.time().RequestedTimeScale(), 1.0f};
  StartRoutine(EaseToStop(e, ease, step, done));
}

// RegisterLevelComplete is also exposed as an operation; called that way it ends the level
// whatever the count is, since the total is checked only in RegisterPickup.
void GameProgressTracker::Reflect(engine::TypeBuilder<GameProgressTracker>& t) {
  t.Field("pickupsCurrentText", &GameProgressTracker::pickupsCurrentText)
      .Field("pickupsTotalText", &GameProgressTracker::pickupsTotalText)
      .Field("pickupIconImage", &GameProgressTracker::pickupIconImage)
      .ReadOnly("_numPickupsCollected", [](const GameProgressTracker& g) { return g._numPickupsCollected; })
      .ReadOnly("_numPickupsTotal", [](const GameProgressTracker& g) { return g._numPickupsTotal; })
      .Operation("RegisterLevelComplete", &GameProgressTracker::RegisterLevelComplete);
}

}  // namespace Volant
