// PickupSphere: a glowing fuel pickup with two spinning rings.
//
// The player's entry (a collider tagged "Player") collects it exactly once:
// the process-wide OnCollectEvent is raised (the fuel model and the pickup
// counter listen), the nearest sound source on it or a parent starts, the
// bloom flashes, a flock among its parents spreads out, and the pickup
// shrinks away; one second of scaled game time later its visuals are
// destroyed and it stays inert (its own object and trigger remain).
//
// While waiting it spins its rings and, once the process-wide
// `growingEnabled` is on (the level start switches it on and nothing
// switches it off), grows by `growthSpeed` per second until its x scale has
// reached `maxScale`. All motion runs on scaled game time.
#pragma once

#include "common/static_event.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Bloom;
}  // namespace engine

namespace Volant {

class PickupSphere final : public engine::Behaviour {
 public:
  using OnCollectAction = SimpleAction;
  // Listeners: FlightRecord, FuelController, GameProgressTracker.
  STATIC_EVENT(OnCollectEvent);
  static inline bool growingEnabled = false;

  float growthSpeed = 0.1f;
  float maxScale = 40.0f;
  float ringRotationSpeed = 150.0f;
  engine::Ref<engine::GameObject> ring1;
  engine::Ref<engine::GameObject> ring2;
  engine::Ref<engine::GameObject> sphere;

  // Sets the bloom's intensity when the scene has a bloom effect.
  void TweenBloom(float value);

  bool IsActivated() const { return _activated; }
  bool IsDestroyed() const { return _isDestroyed; }

  static void Reflect(engine::TypeBuilder<PickupSphere>& t);

 protected:
  void OnStarted() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void DestroyNow();

  bool _activated = false;
  engine::Ref<engine::Bloom> _bloom;
  float _bloomInitValue = 0.0f;
  bool _isTweeningOut = false;
  bool _isDestroyed = false;
};

}  // namespace Volant
