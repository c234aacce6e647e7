// Trigger volumes: enter/stay/exit from the per-step overlap diff, for slow
// and fast movers, and the pairs that must stay silent.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

namespace test {
namespace {

using engine::Vector3;

struct PassCase {
  const char* name;
  float speed;      // m/s along +z
  float thickness;  // of the gate, m
  int minStays;
};

class GatePassTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(GatePassTest, OneEnterAndOneExitPerPass) {
  const PassCase& p = GetParam();
  engine::GameObject* gate = Trigger("Gate", {0, 0, 10}, {6, 6, p.thickness});
  auto* gateRec = gate->AddComponent<ContactRecorder>();
  engine::GameObject* ball = Body<engine::SphereCollider>("Ball", {0, 0, 0});
  ball->GetComponent<engine::SphereCollider>()->radius = 0.25f;
  ball->GetComponent<engine::SphereCollider>()->Refresh();
  auto* ballRec = ball->AddComponent<ContactRecorder>();
  Rb(ball).SetUseGravity(false);
  Rb(ball).SetVelocity({0, 0, p.speed});

  ASSERT_TRUE(RunUntil([&] { return ball->transform().Position().z > 20.0f; }, 30.0));
  PhysicsSteps(2);
  EXPECT_EQ(ballRec->Count("tenter:Gate"), 1);
  EXPECT_EQ(ballRec->Count("texit:Gate"), 1);
  EXPECT_GE(ballRec->Count("tstay:Gate"), p.minStays);
  // The volume's own object hears the same pair.
  EXPECT_EQ(gateRec->Count("tenter:Ball"), 1);
  EXPECT_EQ(gateRec->Count("texit:Ball"), 1);
  EXPECT_EQ(gateRec->Count("tstay:Ball"), ballRec->Count("tstay:Gate"));
  // A trigger never blocks.
  EXPECT_NEAR(Rb(ball).velocity().z, p.speed, 1e-3f);
  // Order: enter, stays, exit.
  ASSERT_FALSE(ballRec->hits.empty());
  EXPECT_EQ(ballRec->hits.front().what, "tenter:Gate");
  EXPECT_EQ(ballRec->hits.back().what, "texit:Gate");
}

INSTANTIATE_TEST_SUITE_P(Speeds, GatePassTest,
                         ::testing::Values(PassCase{"SlowThroughThick", 2.0f, 2.0f, 40},
                                           PassCase{"SlowThroughThin", 2.0f, 0.05f, 5},
                                           PassCase{"FastThroughThin", 60.0f, 0.05f, 0},
                                           PassCase{"VeryFastThroughThin", 200.0f, 0.05f, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, StaticCollidersAndOwnTriggersStaySilent) {
  engine::GameObject* zone = Trigger("Zone", {0, 0, 0}, {10, 10, 10});
  auto* zoneRec = zone->AddComponent<ContactRecorder>();
  Ground(-1.0f);  // static ground inside a static trigger: no body, no report

  // A body carrying its own trigger hears nothing from it.
  engine::GameObject* probe = Body("Probe", {20, 0, 0});
  Rb(probe).SetUseGravity(false);
  auto* probeRec = probe->AddComponent<ContactRecorder>();
  engine::GameObject* sensor = Create("Sensor", &probe->transform());
  auto* sc = sensor->AddComponent<engine::SphereCollider>();
  sc->radius = 0.8f;  // clear of the ground: a body's trigger would report it
  sc->isTrigger = true;
  sc->Refresh();
  EXPECT_EQ(sc->attachedRigidbody(), &Rb(probe));

  PhysicsSteps(20);
  EXPECT_TRUE(zoneRec->hits.empty());
  EXPECT_TRUE(probeRec->hits.empty());

  // Moved into the zone, the body's trigger and collider both report it.
  probe->transform().SetPosition({0, 0, 0});
  PhysicsSteps(3);
  EXPECT_EQ(probeRec->Count("tenter:Zone"), 2);  // collider and sensor, each a pair
  EXPECT_EQ(zoneRec->Count("tenter:Probe"), 1);
  EXPECT_EQ(zoneRec->Count("tenter:Sensor"), 1);
}

TEST_F(PhysicsTest, AdjoiningVolumesNeverLeaveAColliderOutsideBoth) {
  // Two touching volumes, as level bounds are laid out; a counter like the
  // bounds tracker's must never drop to zero on the crossing.
  class Counter : public engine::Behaviour {
   public:
    int inside = 0, lowest = 1000;

   protected:
    void OnTriggerEnter(engine::Collider&) override { ++inside; }
    void OnTriggerExit(engine::Collider&) override { lowest = std::min(lowest, --inside); }
  };
  Trigger("A", {0, 0, 0}, {10, 10, 10});
  Trigger("B", {0, 0, 10}, {10, 10, 10});
  // A small, quick ball is never inside both at the end of a step.
  engine::GameObject* ball = Body<engine::SphereCollider>("Ball", {0, 0, 0});
  ball->GetComponent<engine::SphereCollider>()->radius = 0.01f;
  ball->GetComponent<engine::SphereCollider>()->Refresh();
  Rb(ball).SetUseGravity(false);
  auto* counter = ball->AddComponent<Counter>();
  PhysicsSteps(2);
  Rb(ball).SetVelocity({0, 0, 30});
  ASSERT_TRUE(RunUntil([&] { return ball->transform().Position().z > 9.0f; }, 5.0));
  EXPECT_EQ(counter->inside, 1);
  EXPECT_GE(counter->lowest, 1);
}

}  // namespace
}  // namespace test
