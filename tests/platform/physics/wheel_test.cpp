// Ray-cast wheels: a light plane stands on them and rolls.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/wheel_collider.h"

namespace test {
namespace {

using engine::Vector3;

// Each test places its own plane and, where it needs one, its own runway. The wheels are then
// driven and read through pointers kept in the fixture.
class WheelTest : public PhysicsTest {
 protected:
  // A 1×0.4×3 m body with a nose wheel and two main wheels, dropped from a
  // little height onto a runway.
  engine::GameObject* Plane(float mass) {
    engine::GameObject* p = Create("Plane");
    p->transform().SetPosition({0, 1.2f, 0});
    auto* box = p->AddComponent<engine::BoxCollider>();
    box->size = {1, 0.4f, 3};
    box->Refresh();
    p->AddComponent<engine::Rigidbody>()->SetMass(mass);
    // The y of -0.2 is half the 0.4 m hull height, which puts the mounts level with its underside.
    // The main wheels mirror each other at x ±0.6, so equal torque gives no turn to either side.
    const Vector3 spots[] = {{0, -0.2f, 1.2f}, {-0.6f, -0.2f, -0.8f}, {0.6f, -0.2f, -0.8f}};
    for (Vector3 s : spots) {
      engine::GameObject* w = Create("Wheel", &p->transform());
      w->transform().SetLocalPosition(s);
      auto* wheel = w->AddComponent<engine::WheelCollider>();
      wheel->radius = 0.2f;
      wheel->suspensionDistance = 0.3f;
      wheels_.push_back(wheel);
    }
    return p;
  }
  // Plane appends here in the order nose, then the two main wheels, and does not clear first. A
  // test that builds a second plane has to empty the list itself, or it would go on using wheels
  // of the destroyed one.
  std::vector<engine::WheelCollider*> wheels_;
};

TEST_F(WheelTest, PlaneStandsStillOnItsWheels) {
  for (float mass : {1.0f, 50.0f}) {
    SCOPED_TRACE(mass);
    wheels_.clear();
    Ground();
    engine::GameObject* plane = Plane(mass);
    auto* rec = plane->AddComponent<ContactRecorder>();
    RunFor(3.0);
    // Resting on the springs: the hull never touches the runway.
    EXPECT_EQ(rec->Count("enter:Ground"), 0);
    float y = plane->transform().Position().y;
    // The hull reaches 0.2 below its centre, so over a surface at height 0 this bound asks for
    // more than 0.1 of clearance.
    EXPECT_GT(y, 0.3f);
    EXPECT_LT(Rb(plane).velocity().Magnitude(), 0.01f);
    EXPECT_NEAR(plane->transform().Up().y, 1.0f, 1e-3f);
    for (auto* w : wheels_) {
      EXPECT_TRUE(w->isGrounded());
      engine::WheelHit hit;
      ASSERT_TRUE(w->GetGroundHit(hit));
      EXPECT_GT(hit.force, 0.0f);
    }
    // The speed bound of 0.01 would still allow a creep of 0.01 in this second. The height check
    // is ten times tighter and catches slow sinking.
    RunFor(1.0);
    EXPECT_NEAR(plane->transform().Position().y, y, 1e-3f);
    Engine().Destroy(plane);
    Engine().Destroy(Engine().FindObject("Ground"));
    Step(1);
  }
}

TEST_F(WheelTest, MotorTorqueRollsThePlaneStraightAhead) {
  Ground();
  engine::GameObject* plane = Plane(1.0f);
  RunFor(1.0);
  for (auto* w : wheels_) w->motorTorque = 0.18f;
  RunFor(2.0);
  Vector3 v = Rb(plane).velocity();
  EXPECT_GT(v.z, 0.5f);
  EXPECT_NEAR(v.x, 0.0f, 0.01f);
  EXPECT_GT(wheels_[0]->rpm(), 0.0f);
  // Brakes stop it without pushing it backwards.
  for (auto* w : wheels_) {
    // The motor is cut so that only the brake acts. The later tolerance is two-sided, so rolling
    // backwards fails as well.
    w->motorTorque = 0;
    w->brakeTorque = 5;
  }
  RunFor(2.0);
  EXPECT_NEAR(Rb(plane).velocity().z, 0.0f, 0.01f);
}

TEST_F(WheelTest, WheelsOffTheGroundPushNothing) {
  engine::GameObject* plane = Plane(1.0f);
  // With gravity off and no runway built, a wheel force is the only thing expected to move the
  // body, so the velocity can be compared with exact zero.
  Rb(plane).SetUseGravity(false);
  RunFor(0.5);
  for (auto* w : wheels_) EXPECT_FALSE(w->isGrounded());
  EXPECT_EQ(Rb(plane).velocity(), Vector3{});
}

}  // namespace
}  // namespace test
