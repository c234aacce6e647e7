// FuelController: the plane's fuel as a fraction of a full tank, one per
// level scene.
//
// The tank is full from the component's start and drains at
// `consumptionRate` per cent of a tank per second of scaled game time once a
// take-off (or a granted revive) has switched the drain on. Each collected
// pickup adds `pickupFuelAmount` (no upper limit); a granted revive sets the
// amount to `reviveFuelAmount`. Two process-wide events announce the fuel
// falling below LOW_FUEL_PERCENT (once per descent below it) and running out
// (only while someone listens: with no subscriber the drain goes on below 0
// and the check is repeated every frame). Running out touches nothing else;
// the listeners decide what it means.
//
// The handlers are subscribed while the component is active and enabled;
// disabling it freezes the amount.
#pragma once

#include "common/static_event.h"
#include "common/subscriptions.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class FuelController : public engine::Behaviour {
 public:
  static constexpr float LOW_FUEL_PERCENT = 0.25f;

  // Listeners: SfxController.
  STATIC_EVENT(OnFuelLowEvent);
  // Listeners: FuelProgressBarBase, LevelFailController, SfxController.
  STATIC_EVENT(OnFuelEmptyEvent);

  // Per cent of a full tank per second of scaled game time.
  float consumptionRate = 1.0f;
  float pickupFuelAmount = 0.25f;
  float reviveFuelAmount = 0.5f;

  // Current fuel, a fraction of a full tank; not clamped (pickups lift it
  // above 1, the frame that empties the tank can leave it slightly below 0).
  float fuelAmount() const { return _fuelAmount; }
  bool IsConsuming() const { return _isConsuming; }
  bool LowFuelRegistered() const { return _lowFuelRegistered; }

  static void Reflect(engine::TypeBuilder<FuelController>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;
  void OnFrame() override;

  // Derived controllers may write the amount; nothing else does.
  void SetFuelAmount(float amount) { _fuelAmount = amount; }

 private:
  void HandlePickupCollected();
  void HandleTakeOff();
  void HandleRevive();

  float _fuelAmount = 1.0f;
  bool _isConsuming = false;
  bool _lowFuelRegistered = false;
  Subscriptions _subscriptions;
};

}  // namespace Volant
