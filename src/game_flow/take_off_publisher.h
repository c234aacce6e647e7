// TakeOffPublisher: on the plane; raises the process-wide take-off event when
// the plane leaves the take-off platform (tag "TakeOffPlatform") more than
// MIN_LANDING_DURATION seconds after the last recorded landing on it.
//
// A landing is recorded when the plane starts touching the platform and
// either none was recorded yet or the last one is more than
// MIN_TIME_BETWEEN_LANDINGS seconds old; a touch inside that window does not
// move the recorded time. Both comparisons are strict; times are scaled game
// time. The event is invoked synchronously from the contact callback.
#pragma once

#include "common/static_event.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class TakeOffPublisher : public engine::Behaviour {
 public:
  // Listeners: ActivateOnTakeOff, FlightRecord, FuelController, FuelProgressBarBase, MusicController,
  // SaturationController.
  STATIC_EVENT(OnTakeOffEvent);

  static constexpr float MIN_LANDING_DURATION = 1.0f;
  static constexpr float MIN_TIME_BETWEEN_LANDINGS = 10.0f;

  float CollisionEnterTime() const { return _collisionEnterTime; }

  static void Reflect(engine::TypeBuilder<TakeOffPublisher>& t);

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  float Now() const;

  float _collisionEnterTime = -1.0f;
};

}  // namespace Volant
