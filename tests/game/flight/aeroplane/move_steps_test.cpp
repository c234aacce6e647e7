// The steps of Move one at a time: clamping, auto-levelling, the speed
// label, throttle, drag, the aerodynamic pull, forces, torque, altitude and
// the speed cap, each read right after Move, before the simulation runs.
#include <gtest/gtest.h>

#include <cmath>

#include "flight_fixture.h"
#include "platform/core/layers.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace test {
namespace {

using engine::Quaternion;
using engine::Vector3;

class MoveTest : public FlightTest {
 protected:
  MoveTest() { rb->SetUseGravity(false); }
  // Puts the plane at a pose with a velocity, just before the next Move.
  void Pose(Vector3 eulerDegrees, Vector3 velocity, Vector3 position = {0, 100, 0}) {
    plane->transform().SetPositionAndRotation(position, Quaternion::Euler(eulerDegrees));
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity({});
  }
};

TEST_F(MoveTest, ControlValuesAreClampedToTheirRanges) {
  struct Case {
    Controls in;
    float roll, pitch, yaw, throttle;
  } cases[] = {
      {{5, -3, 2, -3}, 1, -1, 1, -3},  // a throttle value of -3 passes unchanged
      {{-0.5f, 0.25f, -7, -20}, -0.5f, 0.25f, -1, -10},
      {{1, 1, 1, 4}, 1, 1, 1, 1},
      {{-1.0001f, 0.999f, 0.1f, -10}, -1, 0.999f, 0.1f, -10},
  };
  for (const Case& c : cases) {
    Pose({0, 0, 0}, {});
    MoveOnce(c.in);
    EXPECT_EQ(model->RollInput(), c.roll);
    EXPECT_EQ(model->PitchInput(), c.pitch);
    EXPECT_EQ(model->YawInput(), c.yaw);
    EXPECT_EQ(model->ThrottleInput(), c.throttle);
  }
}

TEST_F(MoveTest, OnlyAnExactZeroHandsAnAxisToTheAutoLevel) {
  // Banked right by 30° with the nose 10° up.
  const Vector3 attitude{-10, 0, -30};
  Pose(attitude, {});
  MoveOnce({0.5f, 0.5f, 0, 0});
  float roll = model->RollAngle(), pitch = model->PitchAngle();
  EXPECT_NEAR(roll, 30.0f * engine::math::kDegToRad, 1e-4f);
  EXPECT_LT(pitch, 0.0f);  // nose up reads negative

  struct Case {
    float rollIn, pitchIn, rollOut, pitchOut;
  } cases[] = {
      {0.0f, 0.0f, -roll * 0.2f, -pitch * 0.2f - std::fabs(std::sin(roll) * std::sin(roll) * 0.5f)},
      {1e-6f, -1e-7f, 1e-6f, -1e-7f},
      {-0.0f, 0.3f, -roll * 0.2f, 0.3f},
  };
  for (const Case& c : cases) {
    Pose(attitude, {});
    MoveOnce({c.rollIn, c.pitchIn, 0, 0});
    EXPECT_FLOAT_EQ(model->RollInput(), c.rollOut);
    EXPECT_FLOAT_EQ(model->PitchInput(), c.pitchOut);
  }
  // The levelled values are not clamped again.
  model->m_AutoRollLevel = 10;
  Pose(attitude, {});
  MoveOnce({0, 1, 0, 0});
  EXPECT_LT(model->RollInput(), -1.0f);
}

TEST_F(MoveTest, SpeedLabelShowsWholeMetresPerSecondTimesThree) {
  struct Case {
    Vector3 velocity;
    const char* text;
  } cases[] = {
      {{0, 0, 10.9f}, "30 KTS"}, {{0, 0, 29.9f}, "87 KTS"}, {{0, 0, 0}, "0 KTS"},
      {{0, 0, -4}, "0 KTS"},     {{3, 0, 2.5f}, "6 KTS"},   {{0, 0, 333.4f}, "999 KTS"},
  };
  model->m_MaxSpeed = 1000;
  for (const Case& c : cases) {
    Pose({0, 0, 0}, c.velocity);
    MoveOnce({1, 1, 0, 0});
    EXPECT_EQ(label->text(), c.text);
  }
  // Without a label the step just skips it.
  model->speedText = nullptr;
  MoveOnce({1, 1, 0, 0});
  EXPECT_EQ(label->text(), "999 KTS");
}

TEST_F(MoveTest, ThrottleFollowsWithALagAndImmobilizeRunsItDown) {
  const float dt = Engine().time().FixedDeltaTime();
  Pose({0, 0, 0}, {});
  MoveOnce({1, 1, 0, 1});
  EXPECT_FLOAT_EQ(model->Throttle(), 1.0f * dt * 0.3f);
  EXPECT_FLOAT_EQ(model->EnginePower(), model->Throttle() * 40.0f);
  for (int i = 0; i < 400; ++i) MoveOnce({1, 1, 0, 1});
  EXPECT_EQ(model->Throttle(), 1.0f);

  model->Immobilize();
  MoveOnce({1, 1, 0, 1});
  EXPECT_EQ(model->ThrottleInput(), -0.5f);
  EXPECT_FLOAT_EQ(model->Throttle(), 1.0f - 0.5f * dt * 0.3f);
  EXPECT_LT(model->EnginePower(), 40.0f);
  // "Reset" (as the start-pose resetter sends it) ends the immobilisation.
  EXPECT_EQ(engine::SendMessage(*plane, "Reset"), 1);
  MoveOnce({1, 1, 0, 1});
  EXPECT_EQ(model->ThrottleInput(), 1.0f);

  // A negative setting pushes towards the tail, down to -10.
  for (int i = 0; i < 100; ++i) MoveOnce({1, 1, 0, -10});
  EXPECT_LT(model->EnginePower(), 0.0f);
  EXPECT_LT(Dot(driver->force, plane->transform().Forward()), 0.0f);
  for (int i = 0; i < 2000; ++i) MoveOnce({1, 1, 0, -10});
  EXPECT_EQ(model->Throttle(), -10.0f);
}

TEST_F(MoveTest, DragGrowsWithSpeedAndAirBrakesMultiplyAllOfIt) {
  rb->SetDrag(0.1f);
  rb->SetAngularDrag(0.5f);
  driver->flying = false;
  // The model keeps the drag it found at its start as the base.
  Engine().Destroy(model);
  Step(1);
  model = plane->AddComponent<Aeroplane::AeroplaneController>();
  model->m_MaxSpeed = 100;
  Step(1);
  struct Case {
    Vector3 velocity;
    bool brakes;
    float drag, angularDrag;
  } cases[] = {
      {{0, 0, 20}, false, 0.1f + 20 * 0.001f, 0.5f * 20},
      {{0, 0, 20}, true, (0.1f + 20 * 0.001f) * 3, 0.5f * 20},
      {{0, 0, 0}, true, 0.1f * 3, 0},               // at rest: no angular drag
      {{0, 0, -20}, false, 0.1f + 20 * 0.001f, 0},  // backwards: no angular drag
  };
  for (const Case& c : cases) {
    Pose({0, 0, 0}, c.velocity);
    MoveOnce({1, 1, 0, 0, c.brakes});
    EXPECT_FLOAT_EQ(rb->drag(), c.drag);
    EXPECT_FLOAT_EQ(rb->angularDrag(), c.angularDrag);
  }
}

TEST_F(MoveTest, AtRestAndFlyingBackwardsThereIsNoLiftNorControl) {
  model->m_MaxSpeed = 100;
  // Fly sideways-ish once so the aero factor is neither 0 nor 1.
  Pose({0, 0, 0}, {10, 0, 10});
  MoveOnce({1, 1, 1, 1});
  float aero = model->AeroFactor();
  ASSERT_GT(aero, 0.1f);
  ASSERT_LT(aero, 0.9f);

  Pose({0, 0, 0}, {});
  MoveOnce({1, 1, 1, 1});
  EXPECT_EQ(model->AeroFactor(), aero);  // kept while at rest
  EXPECT_EQ(model->ForwardSpeed(), 0.0f);
  EXPECT_EQ(driver->torque, Vector3{});
  EXPECT_EQ(driver->force, plane->transform().Forward() * model->EnginePower());  // thrust only
  EXPECT_EQ(driver->velocity, Vector3{});

  Pose({0, 0, 0}, {0, 0, -5});
  MoveOnce({1, 1, 1, 1});
  EXPECT_EQ(model->ForwardSpeed(), 0.0f);
  EXPECT_EQ(driver->torque, Vector3{});
  EXPECT_EQ(driver->force, plane->transform().Forward() * model->EnginePower());
  EXPECT_EQ(driver->velocity, (Vector3{0, 0, -5}));  // no pull towards the nose
}

TEST_F(MoveTest, LiftFadesWithSpeedAndVanishesWithZeroLiftSpeedZero) {
  model->m_MaxSpeed = 1000;
  struct Case {
    float zeroLiftSpeed, speed;
  } cases[] = {{300, 30}, {300, 150}, {300, 300}, {300, 400}, {0, 50}};
  for (const Case& c : cases) {
    model->m_ZeroLiftSpeed = c.zeroLiftSpeed;
    Pose({0, 0, 0}, {0, 0, c.speed});
    MoveOnce({1, 1, 0, 0});
    float factor = c.zeroLiftSpeed == 0 ? 0 : engine::math::Clamp01(1.0f - c.speed / c.zeroLiftSpeed);
    float lift = c.speed * c.speed * 0.002f * factor;
    Vector3 thrust = plane->transform().Forward() * model->EnginePower();
    EXPECT_NEAR(driver->force.y, lift, 1e-4f * (1 + lift)) << c.zeroLiftSpeed << " " << c.speed;
    EXPECT_NEAR(driver->force.z, thrust.z, 1e-5f);
  }
}

TEST_F(MoveTest, ControlTorqueFollowsTheAxesAndScalesWithSpeed) {
  model->m_MaxSpeed = 100;
  struct Case {
    Controls c;
    Vector3 sign;  // expected torque direction in the plane's level axes
  } cases[] = {
      {{0.5f, 0.5f, 0, 0}, {1, 0, -1}},  // pitch about right, roll against forward
      {{-0.5f, -0.5f, 0, 0}, {-1, 0, 1}},
      {{1e-6f, 1e-6f, 1, 0}, {0, 1, 0}},  // yaw about up
  };
  for (const Case& k : cases) {
    Pose({0, 0, 0}, {0, 0, 20});
    MoveOnce(k.c);
    Vector3 expected{model->PitchInput() * 1.0f, model->YawInput() * 0.2f, -model->RollInput() * 1.0f};
    expected = expected * (20.0f * model->AeroFactor());
    EXPECT_NEAR(driver->torque.x, expected.x, 1e-4f);
    EXPECT_NEAR(driver->torque.y, expected.y, 1e-4f);
    EXPECT_NEAR(driver->torque.z, expected.z, 1e-4f);
    for (int i = 0; i < 3; ++i) {
      if (k.sign[i] != 0) {
        EXPECT_GT(driver->torque[i] * k.sign[i], 0.0f);
      }
    }
  }
}

TEST_F(MoveTest, NoseSwingsIntoTheFlightPathOnlyAboveATenthOfTheCap) {
  model->m_MaxSpeed = 10;  // threshold: 1 m/s
  struct Case {
    float speed;
    bool turns;
  } cases[] = {{0.5f, false}, {1.0f, false}, {1.01f, true}, {5.0f, true}};
  for (const Case& c : cases) {
    // Sliding sideways: no forward speed, so the velocity itself is not pulled.
    Pose({0, 0, 0}, {c.speed, 0, 0});
    Quaternion before = plane->transform().Rotation();
    MoveOnce({1, 1, 0, 0});
    EXPECT_EQ(driver->velocity, (Vector3{c.speed, 0, 0}));
    EXPECT_EQ(driver->rotation == before, !c.turns) << c.speed;
    if (c.turns) {
      EXPECT_GT((driver->rotation * Vector3::Forward()).x, 0.0f);  // towards the slide
    }
  }
}

TEST_F(MoveTest, VelocityIsPulledTowardsTheNose) {
  model->m_MaxSpeed = 100;
  model->m_AerodynamicEffect = 1.0f;
  Pose({0, 0, 0}, {5, 0, 20});
  MoveOnce({1, 1, 0, 0});
  // t = clamp01(20 · aero · 1 · dt): the along-nose part stays, the rest shrinks.
  float aero = model->AeroFactor();
  float t = engine::math::Clamp01(20.0f * aero * 1.0f * Engine().time().FixedDeltaTime());
  EXPECT_FLOAT_EQ(driver->velocity.z, 20.0f);
  EXPECT_FLOAT_EQ(driver->velocity.x, 5.0f * (1.0f - t));
}

TEST_F(MoveTest, SpeedAboveTheCapIsCutBackInTheSameStep) {
  model->m_MaxSpeed = 10;
  Pose({0, 0, 0}, {3, 4, 12});
  MoveOnce({1, 1, 0, 1});
  EXPECT_NEAR(driver->velocity.Magnitude(), 10.0f, 1e-5f);
  Pose({0, 0, 0}, {0, 0, 9.5f});
  MoveOnce({1, 1, 0, 1});
  EXPECT_EQ(driver->velocity, (Vector3{0, 0, 9.5f}));
}

TEST_F(MoveTest, AltitudeIsHeightAboveGroundOrWorldHeight) {
  Pose({0, 0, 0}, {}, {0, 50, 0});
  MoveOnce({1, 1, 0, 0});
  EXPECT_FLOAT_EQ(model->Altitude(), 50.0f);  // no ground at all

  engine::GameObject* ground = Ground(12.0f);
  Pose({0, 0, 0}, {}, {0, 50, 0});
  MoveOnce({1, 1, 0, 0});
  EXPECT_NEAR(model->Altitude(), 38.0f, 1e-3f);

  // Ground the default ray cast ignores counts as none.
  ground->SetLayer(engine::Layers::kIgnoreRaycast);
  MoveOnce({1, 1, 0, 0});
  EXPECT_NEAR(model->Altitude(), plane->transform().Position().y, 1e-5f);

  // The ray starts 10 m below the plane: from inside the ground it finds none.
  ground->SetLayer(0);
  Pose({0, 0, 0}, {}, {0, 19, 0});
  MoveOnce({1, 1, 0, 0});
  EXPECT_FLOAT_EQ(model->Altitude(), 19.0f);
}

TEST_F(FlightTest, StartTakesTheBodysDragAndSetsTheWheelMotors) {
  // A fresh plane whose body and wheels exist before the model starts.
  engine::GameObject* p = Create("Other");
  p->SetActive(false);
  auto* body = p->AddComponent<engine::Rigidbody>();
  body->SetDrag(0.25f);
  body->SetAngularDrag(0.75f);
  engine::GameObject* gear = Create("Gear", &p->transform());
  auto* direct = gear->AddComponent<engine::WheelCollider>();
  engine::GameObject* strut = Create("Strut", &gear->transform());
  auto* nested = strut->AddComponent<engine::WheelCollider>();
  engine::GameObject* spare = Create("Spare", &p->transform());
  spare->SetActive(false);
  auto* hidden = spare->AddComponent<engine::WheelCollider>();
  auto* own = p->AddComponent<engine::WheelCollider>();  // on the plane itself: not a child
  auto* m = p->AddComponent<Aeroplane::AeroplaneController>();
  p->SetActive(true);
  Step(1);
  EXPECT_EQ(direct->motorTorque, 0.18f);
  EXPECT_EQ(nested->motorTorque, 0.18f);
  EXPECT_EQ(hidden->motorTorque, 0.0f);
  EXPECT_EQ(own->motorTorque, 0.0f);
  EXPECT_FALSE(body->sleepingAllowed());
  body->SetUseGravity(false);
  FlightDriver* d = p->AddComponent<FlightDriver>();
  body->SetVelocity({0, 0, 4});
  RunFor(0.05, Engine().time().FixedDeltaTime());
  d->flying = false;
  EXPECT_FLOAT_EQ(body->drag(), 0.25f + d->velocity.Magnitude() * 0.001f);
  EXPECT_FLOAT_EQ(body->angularDrag(), 0.75f * m->ForwardSpeed());
}

TEST_F(FlightTest, MoveBeforeStartOrWithoutABodyDoesNothing) {
  engine::GameObject* p = Create("Bare");
  auto* m = p->AddComponent<Aeroplane::AeroplaneController>();
  m->Move(1, 1, 1, 1, true);  // not started yet
  Step(1);
  m->Move(1, 1, 1, 1, true);  // started, but no body
  EXPECT_EQ(m->RollInput(), 0.0f);
  EXPECT_EQ(m->Throttle(), 0.0f);
}

}  // namespace
}  // namespace test
