// OnboardingPrompts: short prompts for a first flight, each shown at the
// moment it matters and never again once its step is done (stored):
//   "Onboarding_Throttle"  `throttleText` from the moment the player has the
//                          plane until take-off;
//   "Onboarding_Ring"      `ringText` from take-off until the first ring is
//                          passed;
//   "Onboarding_Pause"     `pauseText` after the first ring for
//                          `pauseSeconds` of running time, or until the game
//                          is paused.
// A step's key is set to 1 (and the store saved) when the step is done, so a
// flight left half way shows the rest next time. One prompt at a time is
// shown in `promptText`, on the `prompt` object (hidden when none); in the
// desktop input mode the throttle and pause steps name their keys instead.
#pragma once

#include <string>

#include "common/subscriptions.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "ui/scene_lookup.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace Volant {

class FlightRecord;
class AirplaneUserControl;

class OnboardingPrompts : public engine::Behaviour {
 public:
  // Strings, not literals: a look-up per frame must not build a key.
  inline static const std::string kThrottleKey = "Onboarding_Throttle";
  inline static const std::string kRingKey = "Onboarding_Ring";
  inline static const std::string kPauseKey = "Onboarding_Pause";

  engine::Ref<engine::GameObject> prompt;
  engine::Ref<engine::Text> promptText;
  std::string throttleText = "Throttle up";
  std::string ringText = "Fly through the yellow ring";
  std::string pauseText = "Tap \xE2\x8F\xB8 to pause";
  // The same steps told on a keyboard (desktop input mode).
  std::string throttleKeysText = "Hold Shift to throttle up";
  std::string pauseKeysText = "Press Esc to pause";
  float pauseSeconds = 4.0f;

  // 0 none, 1 throttle, 2 ring, 3 pause.
  int Shown() const { return shown_; }

  static void Reflect(engine::TypeBuilder<OnboardingPrompts>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void HandlePause();
  bool Done(const std::string& key) const;
  void MarkDone(const std::string& key);
  void Show(int which);

  engine::Ref<FlightRecord> record_;
  SceneLookup<AirplaneUserControl> pilot_;
  int shown_ = 0;
  float pauseShownFor_ = 0;
  Subscriptions _subscriptions;
};

}  // namespace Volant
