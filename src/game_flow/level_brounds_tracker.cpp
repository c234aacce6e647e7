/*
 * Keeps a running count of tagged volumes and, once the plane is out of them, plays the return as
 * a coroutine that advances once per frame. The sound and trail clearing happen at once, while the
 * plane is put back only between the two bloom loops, when the flash is at its brightest. The
 * bloom values read in OnStarted are what the effect ends on, so they have to be captured before a
 * flash changes them.
 */
#include "game_flow/level_brounds_tracker.h"

#include "flight/airplane_trails.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/physics/collider.h"
#include "platform/render/image_effects.h"
#include "platform/rigs/start_pose_resetter.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

namespace {
// The scaled duration of the current frame, also when asked from a contact
// callback inside a physics step (where DeltaTime() reads the fixed step).
float ScaledFrameTime(const engine::Time& time) {
  // For example, an unscaled frame of 0.02 s at time scale 0.5 gives 0.01 s.
  return time.InPhysicsStep() ? time.UnscaledDeltaTime() * time.TimeScale() : time.DeltaTime();
}
}  // namespace

using engine::math::Lerp;

void LevelBroundsTracker::OnStarted() {
  _soundSource = GetComponent<engine::AudioSource>();
  if (engine::Bloom* bloom = engine().FindFirst<engine::Bloom>()) {
    _defaultBloomIntensity = bloom->intensity;
    _defaultBloomThreshold = bloom->threshold;
  }
}

bool LevelBroundsTracker::IsBounds(const engine::Collider& other) const {
  return other.gameObject().CompareTag(levelBoundsTag);
}

void LevelBroundsTracker::OnTriggerEnter(engine::Collider& other) {
  if (IsBounds(other)) ++_currentSensorsCount;
}

void LevelBroundsTracker::OnTriggerExit(engine::Collider& other) {
  if (!IsBounds(other)) return;
  --_currentSensorsCount;
  // With overlapping volumes, leaving one takes the count from 2 to 1 and nothing happens. The
  // test is not "== 0" so that an exit without a counted entry, 0 to -1, also registers.
  if (_currentSensorsCount <= 0) RegisterAbandonedLevel();
}

void LevelBroundsTracker::RegisterAbandonedLevel() {
  if (engine::AudioSource* source = _soundSource.Get(); source && resetSound) source->PlayOneShot(resetSound);
  if (AirplaneTrails* trails = GetComponent<AirplaneTrails>()) {
    trails->DeactivateTrails();
    trails->ClearTrails();
  }
  StartRoutine(BoundsFlash());
}

engine::Routine LevelBroundsTracker::BoundsFlash() {
  engine::Ref<engine::Bloom> bloom(engine().FindFirst<engine::Bloom>());
  // The flash is decoration: without a bloom effect the plane is still put back, just without the
  // delay.
  if (!bloom) {
    ResetAirplane();
    co_return;
  }
  const engine::Time& time = engine().time();
  float target = 2.5f;
  float tween = 1.0f;
  do {
    if (!bloom) co_return;
    float k = ScaledFrameTime(time) * 1.5f;
    bloom->intensity = Lerp(bloom->intensity, target, k);
    bloom->threshold = Lerp(bloom->threshold, 0.0f, k);
    // tween is the loop's clock, not a displayed value. At 60 frames per second k is 0.025, so
    // tween shrinks by the factor 0.975 per frame and drops below 0.1 after 91 frames. At time
    // scale 0, k is 0 and the flash holds where it is.
    tween = Lerp(tween, 0.0f, k);
    co_await engine::EndOfFrame();
  } while (tween > 0.1f);

  ResetAirplane();

  target = _defaultBloomIntensity;
  tween = 1.0f;
  do {
    if (!bloom) co_return;
    float dt = ScaledFrameTime(time);
    bloom->intensity = Lerp(bloom->intensity, target, dt * 2.0f);
    bloom->threshold = Lerp(bloom->threshold, 0.0f, dt * 2.0f);
    // Runs faster than the bloom's own rate: at 60 frames per second tween loses 5% per frame and
    // ends the loop after 45 frames, about 0.75 s.
    tween = Lerp(tween, 0.0f, dt * 3.0f);
    co_await engine::EndOfFrame();
  } while (tween > 0.1f);
  if (!bloom) co_return;
  // The loop ends on tween, when roughly a fifth of the intensity gap is still open at 60 frames
  // per second, so the exact start values are written here.
  bloom->intensity = _defaultBloomIntensity;
  bloom->threshold = _defaultBloomThreshold;
}

void LevelBroundsTracker::ResetAirplane() {
  if (engine::StartPoseResetter* resetter = GetComponent<engine::StartPoseResetter>()) resetter->DelayedReset(0.0f);
}

void LevelBroundsTracker::Reflect(engine::TypeBuilder<LevelBroundsTracker>& t) {
  t.Field("levelBoundsTag", &LevelBroundsTracker::levelBoundsTag)
      .Field("resetSound", &LevelBroundsTracker::resetSound)
      .ReadOnly("_currentSensorsCount", [](const LevelBroundsTracker& b) { return b._currentSensorsCount; })
      .ReadOnly("_defaultBloomIntensity", [](const LevelBroundsTracker& b) { return b._defaultBloomIntensity; })
      .ReadOnly("_defaultBloomThreshold", [](const LevelBroundsTracker& b) { return b._defaultBloomThreshold; });
}

}  // namespace Volant
