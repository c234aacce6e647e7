// Which pickup the autopilot detours through on the way to a checkpoint.
#include "autopilot/pickup_planner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::Vector3;
using Volant::autopilot::FlyThrough;
using Volant::autopilot::PickupPlanner;
using Volant::autopilot::PlaneState;

class PickupPlannerTest : public test::EngineFixture {
 protected:
  FlyThrough Pickup(const std::string& name, Vector3 at) {
    FlyThrough p;
    p.object = Create(name);
    p.centre = at;
    p.radius = 3;
    return p;
  }
  static PlaneState At(Vector3 position, Vector3 velocity = {0, 0, 40}) {
    PlaneState s;
    s.position = position;
    s.velocity = velocity;
    s.airborne = true;
    return s;
  }
  const Vector3 checkpoint{0, 50, 600};
};

TEST_F(PickupPlannerTest, ChoosesTheNearestPickupNearTheLineAhead) {
  std::vector<FlyThrough> floating = {
      Pickup("FarAside", {150, 50, 200}),  // too far off the line
      Pickup("Behind", {0, 50, -50}),      // behind the plane
      Pickup("TooClose", {5, 50, 20}),     // inside the lead-in: no time to turn
      Pickup("BeyondCheckpoint", {0, 50, 700}), Pickup("Later", {-20, 50, 400}), Pickup("Sooner", {20, 55, 250}),
  };
  PickupPlanner planner;
  const FlyThrough* chosen = planner.Choose(At({0, 50, 0}), checkpoint, floating);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->object->name(), "Sooner");
}

TEST_F(PickupPlannerTest, NothingNearTheLineOrWithoutRoomAfterItMeansStraightToTheCheckpoint) {
  std::vector<FlyThrough> floating = {
      Pickup("Above", {0, 160, 300}), Pickup("Wide", {-120, 50, 300}),
      Pickup("JustBeforeTheCheckpoint", {14, 50, 520}),  // no room left to line up again
      Pickup("SharpTurnAfter", {65, 50, 150}),           // the checkpoint lies too far round from there
  };
  PickupPlanner planner;
  EXPECT_EQ(planner.Choose(At({0, 50, 0}), checkpoint, floating), nullptr);
}

TEST_F(PickupPlannerTest, KeepsTheChosenOneThenMovesOnWhenItIsCollected) {
  std::vector<FlyThrough> floating = {Pickup("First", {30, 50, 200}), Pickup("Second", {-30, 50, 400})};
  PickupPlanner planner;
  ASSERT_EQ(planner.Choose(At({0, 50, 0}), checkpoint, floating)->object->name(), "First");
  // Turned towards it, so the second now lies further off the heading: still the first.
  ASSERT_EQ(planner.Choose(At({10, 50, 100}, {12, 0, 38}), checkpoint, floating)->object->name(), "First");
  floating.erase(floating.begin());  // collected
  const FlyThrough* next = planner.Choose(At({30, 50, 205}), checkpoint, floating);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->object->name(), "Second");
}

TEST_F(PickupPlannerTest, AMissedPickupIsGivenUpForGood) {
  std::vector<FlyThrough> floating = {Pickup("Missed", {30, 50, 200})};
  PickupPlanner planner;
  ASSERT_NE(planner.Choose(At({0, 50, 0}), checkpoint, floating), nullptr);
  // Flown past it without collecting it: it lies behind now.
  EXPECT_EQ(planner.Choose(At({0, 50, 260}), checkpoint, floating), nullptr);
  // Even from where it would qualify again it is not chased.
  EXPECT_EQ(planner.Choose(At({0, 50, 0}), checkpoint, floating), nullptr);
}

}  // namespace
