// Whole flights with scripted controls on a real rigid body: take-off and
// climb from a runway, a banked turn and the return to level flight, and
// the determinism of a scripted flight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "flight_fixture.h"
#include "platform/core/log.h"

namespace test {
namespace {

using engine::Vector3;

// A light plane as a level scene would set one up: hull and wings on one
// body, three wheels, the speed cap of a real plane.
struct PlaneParts {
  engine::GameObject* plane;
  engine::Rigidbody* rb;
  Aeroplane::AeroplaneController* model;
  FlightDriver* driver;
  std::vector<engine::WheelCollider*> wheels;
};

PlaneParts BuildPlane(engine::Scene& scene, Vector3 position) {
  PlaneParts p{};
  engine::GameObject* runway = scene.CreateObject("Runway");
  runway->transform().SetPosition({0, -1, 1000});
  auto* strip = runway->AddComponent<engine::BoxCollider>();
  strip->size = {60, 2, 4000};
  strip->Refresh();

  p.plane = scene.CreateObject("Plane");
  p.plane->transform().SetPosition(position);
  auto* hull = p.plane->AddComponent<engine::BoxCollider>();
  hull->size = {1, 0.8f, 5};
  hull->Refresh();
  p.rb = p.plane->AddComponent<engine::Rigidbody>();
  p.rb->SetMass(1.0f);
  p.rb->SetDrag(0.0f);
  p.rb->SetAngularDrag(0.05f);
  engine::GameObject* wings = scene.CreateObject("Wings", &p.plane->transform());
  auto* w = wings->AddComponent<engine::BoxCollider>();
  w->size = {8, 0.1f, 1.2f};
  w->Refresh();
  const Vector3 spots[] = {{0, -0.4f, 1.8f}, {-0.8f, -0.4f, -0.6f}, {0.8f, -0.4f, -0.6f}};
  for (Vector3 s : spots) {
    engine::GameObject* g = scene.CreateObject("Wheel", &p.plane->transform());
    g->transform().SetLocalPosition(s);
    auto* wheel = g->AddComponent<engine::WheelCollider>();
    wheel->radius = 0.25f;
    wheel->suspensionDistance = 0.3f;
    p.wheels.push_back(wheel);
  }
  p.model = p.plane->AddComponent<Aeroplane::AeroplaneController>();
  p.model->m_MaxSpeed = 100.0f;
  p.driver = p.plane->AddComponent<FlightDriver>();
  p.driver->flying = false;
  return p;
}

class WholeFlightTest : public EngineFixture {
 protected:
  void Fly(PlaneParts& p, Controls c, double seconds) {
    p.driver->controls = c;
    p.driver->flying = true;
    RunFor(seconds);
  }
  static float Heading(const PlaneParts& p) {
    Vector3 f = p.plane->transform().Forward();
    return std::atan2(f.x, f.z);
  }
};

TEST_F(WholeFlightTest, FullThrottleFromRestAcceleratesLiftsAndClimbs) {
  PlaneParts p = BuildPlane(ActiveScene(), {0, 1.2f, 0});
  RunFor(2.0);  // settles on its wheels; the model has set the motors
  for (auto* w : p.wheels) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_EQ(w->motorTorque, 0.18f);
  }
  float groundHeight = p.plane->transform().Position().y;

  Fly(p, {0, 0, 0, 1}, 3.0);
  EXPECT_GT(p.model->ForwardSpeed(), 10.0f);
  EXPECT_NEAR(p.plane->transform().Position().y, groundHeight, 0.1f);  // still rolling

  bool leftGround = false;
  for (int i = 0; i < 10 && !leftGround; ++i) {
    Fly(p, {0, 0, 0, 1}, 1.0);
    leftGround = !p.wheels[0]->isGrounded() && !p.wheels[1]->isGrounded() && !p.wheels[2]->isGrounded();
  }
  ASSERT_TRUE(leftGround);
  float altitude = p.model->Altitude();
  for (int i = 0; i < 5; ++i) {
    Fly(p, {0, 0, 0, 1}, 2.0);
    EXPECT_GT(p.model->Altitude(), altitude + 1.0f);  // climbing all the while
    altitude = p.model->Altitude();
  }
  EXPECT_GT(altitude, 15.0f);
  EXPECT_NEAR(p.model->RollAngle(), 0.0f, 0.02f);
  EXPECT_NEAR(Heading(p), 0.0f, 0.02f);
  EXPECT_EQ(p.model->Throttle(), 1.0f);
  EXPECT_GT(p.model->ForwardSpeed(), 90.0f);
}

TEST_F(WholeFlightTest, RollBanksAndTurnsAndReleasedControlsLevelTheWings) {
  PlaneParts p = BuildPlane(ActiveScene(), {0, 300, 0});
  p.rb->SetVelocity({0, 0, 60});
  Step(1);
  Fly(p, {0.5f, 0, 0, 1}, 2.0);
  EXPECT_GT(p.model->RollAngle(), 0.3f);  // banked right
  float bank = p.model->RollAngle();
  Fly(p, {0.0001f, 0, 0, 1}, 4.0);  // hold the bank (a value near 0 is no auto-level)
  EXPECT_GT(Heading(p), 0.3f);      // turned right
  EXPECT_GT(p.model->RollAngle(), bank * 0.5f);

  Fly(p, {0, 0, 0, 1}, 20.0);
  EXPECT_NEAR(p.model->RollAngle(), 0.0f, 0.05f);
  // The other way round.
  Fly(p, {-0.5f, 0, 0, 1}, 2.0);
  EXPECT_LT(p.model->RollAngle(), -0.3f);
}

// One scripted flight in an engine of its own; the pose after every step.
std::vector<float> ScriptedFlight() {
  engine::Log::SetStderrEnabled(false);
  auto engine = std::make_unique<engine::Engine>();
  PlaneParts p = BuildPlane(engine->ActiveScene(), {0, 1.2f, 0});
  std::vector<float> poses;
  int step = 0;
  p.driver->flying = true;
  p.driver->beforeMove = [&](FlightDriver& d) {
    // Roll the runway, climb, bank both ways, brake a little.
    float t = static_cast<float>(step++) * 0.02f;
    d.controls = {t > 12 ? 0.6f * std::sin(t) : 0.0f, t > 15 ? 0.2f : 0.0f, 0.1f * std::cos(t), 1, t > 18 && t < 19};
    Vector3 pos = d.transform().Position();
    engine::Quaternion rot = d.transform().Rotation();
    poses.insert(poses.end(), {pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w});
  };
  for (int i = 0; i < 60 * 25; ++i) engine->Step(1.0 / 60.0);
  return poses;
}

TEST(FlightDeterminism, TheSameScriptedFlightGivesBitIdenticalPoses) {
  std::vector<float> a = ScriptedFlight();
  std::vector<float> b = ScriptedFlight();
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 7u * 1000u);
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // And it went somewhere: off the runway and up.
  EXPECT_GT(a[a.size() - 6], 20.0f);
}

}  // namespace
}  // namespace test
