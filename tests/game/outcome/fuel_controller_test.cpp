// The fuel model: drain on scaled time, the low and empty events, refills.
#include <gtest/gtest.h>

#include "outcome_fixture.h"

namespace {

using outcome_test::OutcomeFixture;
using outcome_test::TestFuel;
using Volant::FuelController;

class FuelTest : public OutcomeFixture {};

TEST_F(FuelTest, ParkedUntilTakeOffThenLowAt75AndEmptyAt100SecondsOfUnpausedFlight) {
  TestFuel* fuel = AddFuel();
  RunFor(5);
  EXPECT_FLOAT_EQ(fuel->fuelAmount(), 1.0f);
  EXPECT_EQ(lowEvents + emptyEvents, 0);

  TakeOff();
  // Game time stands still during the pause, so the marks can be measured from here without
  // subtracting it. At the default rate a full tank loses 0.01 per second: 0.25 is reached after
  // 75 seconds and 0 after 100.
  double start = Engine().time().GameTime();
  RunFor(30);
  // Ten seconds of pause count for nothing.
  Engine().time().SetTimeScale(0);
  RunFor(10);
  Engine().time().SetTimeScale(1);
  RunUntil([&] { return emptyEvents > 0; }, 120);

  EXPECT_EQ(lowEvents, 1);
  EXPECT_EQ(emptyEvents, 1);
  EXPECT_NEAR(lowAt - start, 75.0, 0.05);
  EXPECT_NEAR(emptyAt - start, 100.0, 0.05);
  EXPECT_LE(fuel->fuelAmount(), 0.0f);
  // The tank may overshoot zero by at most about one frame of drain, roughly 0.00017 at 60 frames
  // per second.
  EXPECT_GT(fuel->fuelAmount(), -0.001f);
  EXPECT_FALSE(fuel->IsConsuming());
  // Empty stops the drain and nothing is raised again.
  float after = fuel->fuelAmount();
  RunFor(2);
  EXPECT_EQ(fuel->fuelAmount(), after);
  EXPECT_EQ(emptyEvents, 1);
}

// The flag is set by draining, not by SetFuelAmount, so cases that need it first fly through the
// mark. In the edge case 0.125 + 0.125 is exactly 0.25 in binary floating point, so >= is tested
// without rounding.
TEST_F(FuelTest, PickupsAddWithoutLimitAndClearTheLowFlagAtOrAboveAQuarter) {
  struct Case {
    const char* name;
    float start;
    bool lowRaised;
    float pickup;
    float expected;
    bool flagAfter;
  } cases[] = {
      {"full tank lifts above 1", 1.0f, false, 0.25f, 1.25f, false},
      {"from 0.2 to 0.45 clears the flag", 0.2f, true, 0.25f, 0.45f, false},
      {"landing exactly on the mark clears it (>=)", 0.125f, true, 0.125f, 0.25f, false},
      {"staying below the mark keeps it", 0.1f, true, 0.1f, 0.2f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFuel* fuel = AddFuel();
    fuel->pickupFuelAmount = c.pickup;
    if (c.lowRaised) {
      // Drain through the mark so the flag is really set.
      fuel->SetFuelAmount(0.2501f);
      TakeOff();
      RunUntil([&] { return fuel->LowFuelRegistered(); }, 5);
      // Stops the drain so that the amount set next is still exact when the pickup arrives.
      fuel->consumptionRate = 0;
    }
    fuel->SetFuelAmount(c.start);
    Collect();
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), c.expected);
    EXPECT_EQ(fuel->LowFuelRegistered(), c.flagAfter);
    // The old controller must be gone before the next case, or it would react to the same static
    // events.
    Engine().Destroy(&fuel->gameObject());
    Step();
  }
}

TEST_F(FuelTest, ASecondDescentBelowTheMarkWarnsAgainOnlyAfterARefillAboveIt) {
  TestFuel* fuel = AddFuel();
  fuel->consumptionRate = 10;  // a tank in 10 s
  TakeOff();
  RunUntil([&] { return lowEvents == 1; }, 20);
  // The default pickup of 0.25 lifts the tank from the mark to about 0.5. At 0.1 per second it is
  // back at the mark after some 2.5 seconds.
  Collect();  // ~0.5: flag cleared
  RunUntil([&] { return lowEvents == 2; }, 20);
  EXPECT_EQ(lowEvents, 2);

  RunFor(0.5);  // ~0.2
  fuel->pickupFuelAmount = 0.01f;
  Collect();  // still below the mark
  RunUntil([&] { return emptyEvents == 1; }, 20);
  EXPECT_EQ(lowEvents, 2);
}

TEST_F(FuelTest, FullTankPlusPickupTakes125SecondsToEmpty) {
  AddFuel();
  Collect();
  TakeOff();
  double start = Engine().time().GameTime();
  RunUntil([&] { return emptyEvents > 0; }, 200);
  // The pickup before take-off counts in full: 1.25 at 0.01 per second lasts 125 seconds.
  EXPECT_NEAR(emptyAt - start, 125.0, 0.05);
}

// Reviving to exactly 0.25 does not clear the low flag, because the revive compares with > where a
// pickup uses >=. That case therefore raises no second warning, while 0.5 clears the flag and
// warns again 25 seconds later.
TEST_F(FuelTest, ReviveRefillsResumesAndComparesStrictlyAtTheMark) {
  struct Case {
    float revive;
    int lowEventsAfter;
  } cases[] = {{0.5f, 1}, {0.25f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revive);
    TestFuel* fuel = AddFuel();
    fuel->reviveFuelAmount = c.revive;
    fuel->consumptionRate = 50;
    TakeOff();
    RunUntil([&] { return emptyEvents > 0; }, 10);
    // The fast drain raised its own low event, which must not count towards the revive.
    lowEvents = 0;
    fuel->consumptionRate = 1;
    Revive();
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), c.revive);
    EXPECT_TRUE(fuel->IsConsuming());
    double revivedAt = Engine().time().GameTime();
    // Runs 49 or 24 seconds, stopping one second before the tank would be empty again.
    RunFor(c.revive * 100 - 1);
    EXPECT_EQ(lowEvents, c.lowEventsAfter);
    if (c.lowEventsAfter) {
      EXPECT_NEAR(lowAt - revivedAt, 25.0, 0.05);
    }
    Engine().Destroy(&fuel->gameObject());
    Step();
    emptyEvents = 0;
  }
}

TEST_F(FuelTest, EmptyEventWaitsForAListenerAndTheDrainGoesOnBelowZeroMeanwhile) {
  TestFuel* fuel = AddFuel();
  ListenToEmpty(false);
  fuel->SetFuelAmount(0.01f);
  TakeOff();
  RunFor(3);
  // The tank reaches zero after one second, and two more seconds take it to about -0.02.
  EXPECT_LT(fuel->fuelAmount(), -0.015f);
  EXPECT_TRUE(fuel->IsConsuming());

  ListenToEmpty(true);
  Step();
  EXPECT_EQ(emptyEvents, 1);
  EXPECT_FALSE(fuel->IsConsuming());
}

TEST_F(FuelTest, TakeOffAfterEmptyDrainsAgainAndRaisesEmptyInTheNextFrame) {
  TestFuel* fuel = AddFuel();
  fuel->SetFuelAmount(0.001f);
  TakeOff();
  RunUntil([&] { return emptyEvents == 1; }, 2);
  Collect();  // pickups add but do not restart the drain
  EXPECT_FALSE(fuel->IsConsuming());
  fuel->SetFuelAmount(-0.01f);
  TakeOff();
  // Take-off only restarts the drain. The empty check belongs to the frame update, so the second
  // event needs a step.
  EXPECT_EQ(emptyEvents, 1);
  Step();
  EXPECT_EQ(emptyEvents, 2);
}

TEST_F(FuelTest, HalfTimeScaleHalvesTheDrainPerRealSecond) {
  TestFuel* fuel = AddFuel();
  TakeOff();
  Engine().time().SetTimeScale(0.5f);
  RunFor(10);
  // RunFor counts real seconds: ten of them at half scale are five of game time, or 0.05 of fuel.
  EXPECT_NEAR(fuel->fuelAmount(), 0.95f, 1e-3f);
}

TEST_F(FuelTest, DisabledControllerFreezesAndIgnoresEvents) {
  TestFuel* fuel = AddFuel();
  TakeOff();
  RunFor(10);
  fuel->SetEnabled(false);
  float frozen = fuel->fuelAmount();
  Collect();
  Revive();
  RunFor(5);
  EXPECT_EQ(fuel->fuelAmount(), frozen);
  // Disabling drops the subscriptions, which is why neither the pickup nor the revive reached the
  // tank.
  EXPECT_EQ(Volant::PickupSphere::OnCollectEvent.SubscriberCount(), 0);
  EXPECT_EQ(Volant::TakeOffPublisher::OnTakeOffEvent.SubscriberCount(), 0);
}

}  // namespace
