// Shared set-up of the outcome tests: counters on the fuel and revive events
// and a way to put a controller's tank at a chosen amount.
#pragma once

#include <gtest/gtest.h>

#include "game_flow/take_off_publisher.h"
#include "outcome/fuel_controller.h"
#include "outcome/pickup_sphere.h"
#include "outcome/revive_permission_provider.h"
#include "support/engine_fixture.h"

namespace outcome_test {

// A controller whose tank a test can set directly.
class TestFuel : public Volant::FuelController {
 public:
  using FuelController::SetFuelAmount;
};

class OutcomeFixture : public test::EngineFixture {
 protected:
  OutcomeFixture() {
    Volant::FuelController::OnFuelLowEvent += SimpleAction::Of<&OutcomeFixture::CountLow>(this);
    Volant::FuelController::OnFuelEmptyEvent += SimpleAction::Of<&OutcomeFixture::CountEmpty>(this);
    Volant::RevivePermissionProvider::OnReviveGranted += SimpleAction::Of<&OutcomeFixture::CountGranted>(this);
  }
  ~OutcomeFixture() override {
    Volant::FuelController::OnFuelLowEvent -= SimpleAction::Of<&OutcomeFixture::CountLow>(this);
    Volant::FuelController::OnFuelEmptyEvent -= SimpleAction::Of<&OutcomeFixture::CountEmpty>(this);
    Volant::RevivePermissionProvider::OnReviveGranted -= SimpleAction::Of<&OutcomeFixture::CountGranted>(this);
  }

 public:
  void CountLow() {
    ++lowEvents;
    lowAt = Engine().time().GameTime();
  }
  void CountEmpty() {
    ++emptyEvents;
    emptyAt = Engine().time().GameTime();
  }
  void CountGranted() {
    ++grants;
    grantedFrame = Engine().time().FrameCount();
  }

 protected:
  // Attaches or removes this fixture's listener of the empty event.
  void ListenToEmpty(bool on) {
    auto a = SimpleAction::Of<&OutcomeFixture::CountEmpty>(this);
    if (on)
      Volant::FuelController::OnFuelEmptyEvent += a;
    else
      Volant::FuelController::OnFuelEmptyEvent -= a;
  }
  static void TakeOff() { Volant::TakeOffPublisher::OnTakeOffEvent.Raise(); }
  static void Collect() { Volant::PickupSphere::OnCollectEvent.Raise(); }
  static void Revive() { Volant::RevivePermissionProvider::OnReviveGranted.Raise(); }

  TestFuel* AddFuel() {
    TestFuel* f = Create("Fuel")->AddComponent<TestFuel>();
    Step();  // started: full tank
    return f;
  }

  int lowEvents = 0;
  int emptyEvents = 0;
  int grants = 0;
  double lowAt = -1;
  double emptyAt = -1;
  long long grantedFrame = -1;
};

}  // namespace outcome_test
