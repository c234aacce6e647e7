// Rigid-body motion: drag, forces, gravity, clocks and pose hand-over
// between transforms and the simulation.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace test {
namespace {

using engine::Vector3;

// Runs bodies through the simulation and compares their velocities and poses with values worked
// out from the step length. Tests use PhysicsSteps() where the exact number of steps matters, and
// RunFor() where the engine's clock decides it; there a StepCounter on the body counts the steps
// that really ran, and the expected speed is computed from that count. Forces and transform
// changes are made before the step that is to take them up. Gravity is switched off where it would
// blur the effect under test.
class StepCounter : public engine::Behaviour {
 public:
  int steps = 0;

 protected:
  void OnPhysicsStep() override { ++steps; }
};

TEST_F(PhysicsTest, DragFollowsTheDocumentedFormula) {
  engine::GameObject* ball = Body<engine::SphereCollider>("Ball", {0, 0, 0});
  engine::Rigidbody& rb = Rb(ball);
  rb.SetUseGravity(false);
  rb.SetDrag(0.5f);
  rb.SetAngularDrag(2.0f);
  rb.SetVelocity({10, 0, 0});
  rb.SetAngularVelocity({0, 3, 0});
  const float dt = Engine().time().FixedDeltaTime();
  const int n = 25;
  PhysicsSteps(n);
  // Each step divides the velocity by 1 + drag * dt. With dt = 0.02 that is 1.01, so 25 steps
  // bring 10 down to about 7.80; the spin is divided by 1.04 each time and falls from 3 to about
  // 1.13.
  EXPECT_NEAR(rb.velocity().x, 10.0f / std::pow(1.0f + 0.5f * dt, static_cast<float>(n)), 1e-4f);
  EXPECT_NEAR(rb.angularVelocity().y, 3.0f / std::pow(1.0f + 2.0f * dt, static_cast<float>(n)), 1e-4f);

  // Under a constant push the body settles at a·(1 + drag·dt)/drag.
  rb.SetAngularVelocity({});
  for (int i = 0; i < 1500; ++i) {
    // Added again before every step, because a force lasts for one step only.
    rb.AddForce({4, 0, 0});  // 4 m/s² on 1 kg
    PhysicsSteps(1);
  }
  // Drag acts before the push is added: v = v / 1.01 + 0.08 settles at 8.08. The opposite order
  // would settle at 8.0 and fail here.
  EXPECT_NEAR(rb.velocity().x, 4.0f * (1.0f + 0.5f * dt) / 0.5f, 1e-3f);
  // Negative coefficients count as none.
  rb.SetDrag(-1.0f);
  EXPECT_EQ(rb.drag(), 0.0f);
}

TEST_F(PhysicsTest, ForcesAreContinuousMassDependentAndCleared) {
  engine::GameObject* ball = Body<engine::SphereCollider>("Ball", {0, 0, 0}, 2.0f);
  engine::Rigidbody& rb = Rb(ball);
  rb.SetUseGravity(false);
  rb.SetAngularDrag(0.0f);
  const float dt = Engine().time().FixedDeltaTime();
  rb.AddForce({0, 0, 10});
  rb.AddForce({0, 0, 10});
  PhysicsSteps(1);
  // Both forces add up: 20 N on 2 kg for 0.02 s gives 0.2 m/s.
  EXPECT_NEAR(rb.velocity().z, 20.0f / 2.0f * dt, 1e-6f);
  EXPECT_EQ(rb.accumulatedForce(), Vector3{});
  PhysicsSteps(1);  // nothing added: no further change
  EXPECT_NEAR(rb.velocity().z, 0.2f, 1e-6f);

  // A positive torque about the right axis lowers the nose.
  rb.AddTorque({1, 0, 0});
  // The torque acts in the first step only; the others let the spin turn the body far enough to
  // show in Forward().
  PhysicsSteps(10);
  EXPECT_GT(rb.angularVelocity().x, 0.0f);
  EXPECT_LT(ball->transform().Forward().y, 0.0f);

  // A force off the centre turns the body too.
  engine::GameObject* box = Body("Box", {10, 0, 0});
  Rb(box).SetUseGravity(false);
  // The point lies one unit ahead of the centre, and (0, 0, 1) x (0, -1, 0) = (1, 0, 0), so a
  // downward push there gives a positive turn about x.
  Rb(box).AddForceAtPosition({0, -1, 0}, box->transform().Position() + Vector3{0, 0, 1});
  PhysicsSteps(1);
  EXPECT_GT(Rb(box).angularVelocity().x, 0.0f);
  EXPECT_LT(Rb(box).velocity().y, 0.0f);
}

TEST_F(PhysicsTest, GravityAndFixedStepChangesAtRunTime) {
  engine::GameObject* ball = Body<engine::SphereCollider>("Ball", {0, 100, 0});
  auto* counter = ball->AddComponent<StepCounter>();
  Step(1);  // start the counter
  int before = counter->steps;
  RunFor(1.0);
  EXPECT_EQ(counter->steps - before, 50);
  float v1 = Rb(ball).velocity().y;
  // Uses the counter's total and not the difference, since the ball has been gaining speed since
  // before the first reading.
  EXPECT_NEAR(v1, -9.81f * 0.02f * static_cast<float>(counter->steps), 1e-3f);

  Engine().time().SetFixedDeltaTime(0.01f);
  before = counter->steps;
  RunFor(1.0);
  int steps = counter->steps - before;
  EXPECT_NEAR(steps, 100, 1);  // the leftover of the previous step length may add one
  // Compares only the speed gained since v1, as the earlier steps were 0.02 long and these are
  // 0.01.
  EXPECT_NEAR(Rb(ball).velocity().y - v1, -9.81f * 0.01f * static_cast<float>(steps), 1e-3f);

  Rb(ball).SetUseGravity(false);
  float v2 = Rb(ball).velocity().y;
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Rb(ball).velocity().y, v2);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesBodies) {
  Ground();
  engine::GameObject* box = Body("Box", {0, 10, 0});
  Rb(box).SetVelocity({3, 0, 0});
  // Lets the box pick up speed first, so that the freeze is tested on a moving body.
  RunFor(0.2);
  Vector3 p = box->transform().Position();
  Vector3 v = Rb(box).velocity();
  Engine().time().SetTimeScale(0.0f);
  RunFor(2.0);
  // Exact equality, as no step may run while time stands still.
  EXPECT_EQ(box->transform().Position(), p);
  EXPECT_EQ(Rb(box).velocity(), v);
  Engine().time().SetTimeScale(1.0f);
  RunFor(0.2);
  EXPECT_LT(box->transform().Position().y, p.y);
}

TEST_F(PhysicsTest, PosesReachTransformsAndCodeMovesReachTheBody) {
  engine::GameObject* box = Body("Box", {0, 50, 0});
  PhysicsSteps(10);
  EXPECT_LT(box->transform().Position().y, 50.0f);
  EXPECT_EQ(Rb(box).position(), box->transform().Position());

  // A teleport by code keeps the velocity and is where the next step starts.
  Vector3 v = Rb(box).velocity();
  box->transform().SetPosition({5, 80, 5});
  box->transform().SetEulerAngles({0, 90, 0});
  PhysicsSteps(1);
  EXPECT_NEAR(box->transform().Position().x, 5.0f, 1e-5f);
  // Gravity changes the velocity first and the new velocity moves the body. After ten steps v.y is
  // about -1.962, so this step moves it by -2.158 * 0.02, to about 79.957.
  EXPECT_NEAR(box->transform().Position().y, 80.0f + (v.y - 9.81f * 0.02f) * 0.02f, 1e-4f);
  EXPECT_NEAR(box->transform().Forward().x, 1.0f, 1e-5f);

  // A child of a moved parent is carried along.
  engine::GameObject* carrier = Create("Carrier");
  engine::GameObject* ball = Body<engine::SphereCollider>("Ball", {0, 0, 0});
  ball->transform().SetParent(&carrier->transform());
  Rb(ball).SetUseGravity(false);
  // Only the parent is moved; the body has to notice that its own world position changed with it.
  carrier->transform().SetPosition({0, 0, 30});
  PhysicsSteps(1);
  EXPECT_NEAR(ball->transform().Position().z, 30.0f, 1e-5f);
}

TEST_F(PhysicsTest, SleepingBodiesWakeOnForceAndPlayersPlaneNeverSleeps) {
  Ground();
  engine::GameObject* crate = Body("Crate", {0, 0.5f, 0});
  engine::GameObject* plane = Body("Plane", {5, 0.5f, 0});
  Rb(plane).SetSleepingAllowed(false);
  RunFor(4.0);
  EXPECT_TRUE(Rb(crate).IsSleeping());
  EXPECT_FALSE(Rb(plane).IsSleeping());
  // About ten times the weight of a 1 kg crate, so it lifts off as well as waking.
  Rb(crate).AddForce({0, 100, 0});
  PhysicsSteps(2);
  EXPECT_FALSE(Rb(crate).IsSleeping());
  EXPECT_GT(crate->transform().Position().y, 0.5f);
}

TEST_F(PhysicsTest, CenterOfMassSetsTheBalancePoint) {
  engine::GameObject* stick = Create("Stick");
  stick->transform().SetPosition({0, 10, 0});
  auto* rb = stick->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  stick->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 4};
  stick->GetComponent<engine::BoxCollider>()->Refresh();
  rb->SetCenterOfMass({0, 0, 1});
  // Holds at once, without a step: the offset is added to the object's position.
  EXPECT_EQ(rb->worldCenterOfMass(), (Vector3{0, 10, 1}));
  rb->SetAngularVelocity({0, 1, 0});
  PhysicsSteps(50);
  // It spins about the centre of mass, which stays put.
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-3f);
  EXPECT_NEAR(rb->worldCenterOfMass().z, 1.0f, 1e-3f);
  // One second at 1 rad/s swings the origin about one radian around a point one unit away, a
  // straight distance of roughly 0.96.
  EXPECT_GT(Distance(stick->transform().Position(), {0, 10, 0}), 0.5f);
}

}  // namespace
}  // namespace test
