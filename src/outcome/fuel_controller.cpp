/*
 * Models the tank as one amount and two flags, changed by the frame step and by three event
 * handlers. Take-off or a revive switches the drain on, OnFrame lowers the amount and raises the
 * low and empty events, and pickups and revives raise it again and re-arm the low warning.
 */
#include "outcome/fuel_controller.h"

#include "game_flow/take_off_publisher.h"
#include "outcome/pickup_sphere.h"
#include "outcome/revive_permission_provider.h"
#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void FuelController::OnEnabled() {
  _subscriptions.Add(PickupSphere::OnCollectEvent, SimpleAction::Of<&FuelController::HandlePickupCollected>(this));
  _subscriptions.Add(TakeOffPublisher::OnTakeOffEvent, SimpleAction::Of<&FuelController::HandleTakeOff>(this));
  _subscriptions.Add(RevivePermissionProvider::OnReviveGranted, SimpleAction::Of<&FuelController::HandleRevive>(this));
}

void FuelController::OnDisabled() {
  _subscriptions.Clear();
}

void FuelController::OnStarted() {
  _fuelAmount = 1.0f;
}

void FuelController::OnFrame() {
  if (_isConsuming) {
    // The rate is in per cent, hence the 0.01: at rate 1 a 0.02 s frame takes 0.0002 of a tank, so
    // a full one lasts 100 s.
    _fuelAmount += (consumptionRate * engine().time().DeltaTime()) * -0.01f;
    if (!_lowFuelRegistered && _fuelAmount < LOW_FUEL_PERCENT) {
      _lowFuelRegistered = true;
      OnFuelLowEvent.Raise();
    }
  }
  if (_fuelAmount <= 0.0f && _isConsuming && OnFuelEmptyEvent.HasSubscribers()) {
    // Cleared before the event goes out, so that a listener which brings about a revive during the
    // call keeps the drain that HandleRevive switches on.
    _isConsuming = false;
    OnFuelEmptyEvent.Raise();
  }
}

void FuelController::HandleTakeOff() {
  _isConsuming = true;
}

// Adds fuel without touching the drain switch. From 0.1 the default pickup gives 0.35 and re-arms
// the warning; from -0.01 it gives 0.24 and does not.
void FuelController::HandlePickupCollected() {
  _fuelAmount += pickupFuelAmount;
  // At or above the mark (>=): the next descent below it warns again.
  if (_fuelAmount >= LOW_FUEL_PERCENT) _lowFuelRegistered = false;
}

void FuelController::HandleRevive() {
  _isConsuming = true;
  _fuelAmount = reviveFuelAmount;
  // Strictly above the mark: a revive to exactly a quarter tank stays "low".
  if (reviveFuelAmount > LOW_FUEL_PERCENT) _lowFuelRegistered = false;
}

void FuelController::Reflect(engine::TypeBuilder<FuelController>& t) {
  t.Field("consumptionRate", &FuelController::consumptionRate)
      .Field("pickupFuelAmount", &FuelController::pickupFuelAmount)
      .Field("reviveFuelAmount", &FuelController::reviveFuelAmount)
      .ReadOnly("fuelAmount", [](const FuelController& f) { return f._fuelAmount; })
      .ReadOnly("_isConsuming", [](const FuelController& f) { return f._isConsuming; })
      .ReadOnly("_lowFuelRegistered", [](const FuelController& f) { return f._lowFuelRegistered; });
}

}  // namespace Volant
