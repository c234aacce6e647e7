// LevelBroundsTracker: on the plane; counts the level-bound trigger volumes
// (tag `levelBoundsTag`) the plane is inside. When an exit leaves the count
// at 0 or below, the plane has left the level: a reset sound plays, the
// trails stop and clear, the bloom flashes up (about 1.5 s at 60 frames per
// second, on scaled time), the start-pose resetter puts the plane back, and
// the bloom fades back to the values found at start. Leaving the bounds
// never fails the level, and the count is only changed by entries and exits.
// The spelling "LevelBroundsTracker" is part of the scene format: scene files name the type so.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace Volant {

class LevelBroundsTracker final : public engine::Behaviour {
 public:
  std::string levelBoundsTag;
  engine::AudioClipRef resetSound;

  int CurrentSensorsCount() const { return _currentSensorsCount; }
  float DefaultBloomIntensity() const { return _defaultBloomIntensity; }
  float DefaultBloomThreshold() const { return _defaultBloomThreshold; }

  static void Reflect(engine::TypeBuilder<LevelBroundsTracker>& t);

 protected:
  void OnStarted() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void RegisterAbandonedLevel();
  void ResetAirplane();
  engine::Routine BoundsFlash();
  bool IsBounds(const engine::Collider& other) const;

  int _currentSensorsCount = 0;
  engine::Ref<engine::AudioSource> _soundSource;
  float _defaultBloomIntensity = 0.0f;
  float _defaultBloomThreshold = 0.0f;
};

}  // namespace Volant
