// GameProgressTracker: counts collected pickups against the pickups present
// when it started, shows the count on the flight display and completes the
// level when the count reaches the total.
//
// The total is the number of PickupSphere components on active objects at
// the tracker's start; pickups shown later still count when collected. The
// counter (icon, current and total texts, each set in the scene or found by
// the names "PickupIcon", "PickupsCurrent", "PickupsTotal") fades in over
// 5 s of scaled game time on the first collection. Completion stops the fuel
// model and runs, on real time, a slow-down to a near stop (time scale and
// physics fixed step together) while the bloom brightens and the flight
// music fades; then the time scale and the fixed step are restored and
// LevelCompleteController takes over. The tracker listens from its start
// until it is destroyed, also while disabled.
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Text;
class Image;
}  // namespace engine

namespace Volant {

class GameProgressTracker : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> pickupsCurrentText;
  engine::Ref<engine::Text> pickupsTotalText;
  engine::Ref<engine::Image> pickupIconImage;

  virtual void RegisterLevelComplete();

  int PickupsCollected() const { return _numPickupsCollected; }
  int PickupsTotal() const { return _numPickupsTotal; }

  static void Reflect(engine::TypeBuilder<GameProgressTracker>& t);

 protected:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void RegisterPickup();

  int _numPickupsCollected = 0;
  int _numPickupsTotal = 0;
  Subscriptions _subscriptions;
};

}  // namespace Volant
