// The shipped plane on the shipped take-off platform, flown through the
// virtual-input names: it rolls, lifts off (one take-off event) and turns.
#include <gtest/gtest.h>

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/airplane_user_control.h"
#include "flight/controls_prefs.h"
#include "game_flow/take_off_publisher.h"
#include "platform/core/mathf.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"
#include "support/prefab_scene.h"

namespace {

// Loads the plane and take-off platform prefabs and flies them by setting named input axes, with
// the pilot component enabled. SetUp finds the plane's flight model and pilot and subscribes a
// counter to the take-off event; TearDown unsubscribes it. One test holds the throttle through
// lift-off and then banks, the other leaves the axes alone and expects the plane to stay put.
class PlaneFlightTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    ControlsPrefs::ResetForNewStore();
    std::string error;
    ASSERT_TRUE(
        test::LoadPrefabScene(Engine(), {"prefabs/flight/plane.json", "prefabs/flight/take_off_platform.json"}, error))
        << error;
    plane = Engine().FindObject("Plane");
    ASSERT_NE(plane, nullptr);
    model = plane->GetComponent<Aeroplane::AeroplaneController>();
    pilot = plane->GetComponent<Volant::AirplaneUserControl>();
    // The event is static and outlives this fixture, so TearDown must remove the same handler.
    // Otherwise a later raise would call into a destroyed object.
    Volant::TakeOffPublisher::OnTakeOffEvent += SimpleAction::Of<&PlaneFlightTest::Count>(this);
  }
  void TearDown() override {
    Volant::TakeOffPublisher::OnTakeOffEvent -= SimpleAction::Of<&PlaneFlightTest::Count>(this);
    ControlsPrefs::ResetForNewStore();
    test::EngineFixture::TearDown();
  }
  void Count() { ++takeOffs; }

  engine::GameObject* plane = nullptr;
  Aeroplane::AeroplaneController* model = nullptr;
  Volant::AirplaneUserControl* pilot = nullptr;
  int takeOffs = 0;
};

TEST_F(PlaneFlightTest, HeldThrottleLiftsOffOnceAndARollInputTurnsRight) {
  auto& input = engine::InputSystem::Of(Engine());
  RunFor(2.0);  // resting on the platform: the landing is recorded
  EXPECT_EQ(takeOffs, 0);
  input.SetAxis("Throttle", 1.0f);
  pilot->SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return takeOffs > 0; }, 15.0));
  // RunUntil stops at the first event. These further five seconds would reveal a second one.
  RunFor(5.0);
  EXPECT_EQ(takeOffs, 1);
  EXPECT_GT(plane->transform().Position().y, 5.0f);
  EXPECT_NEAR(plane->transform().Position().x, 0.0f, 0.1f);  // straight ahead without roll

  input.SetAxis("Roll", 0.5f);
  RunFor(2.0);
  // Half roll input asks for half of 80 degrees: 40 degrees, about 0.698 rad. The tolerance of
  // 0.15 rad is about 8.6 degrees.
  EXPECT_NEAR(model->RollAngle(), 0.5f * 80.0f * engine::math::kDegToRad, 0.15f);  // banked right, held
  float heading = plane->transform().EulerAngles().y;
  EXPECT_GT(heading, 20.0f);
  // A left turn could read back as an angle just below 360, which the lower bound alone would
  // accept.
  EXPECT_LT(heading, 180.0f);
  EXPECT_GT(plane->transform().Position().x, 5.0f);
  EXPECT_EQ(takeOffs, 1);
}

TEST_F(PlaneFlightTest, IdleThrottleStaysOnThePlatform) {
  pilot->SetEnabled(true);
  RunFor(8.0);
  EXPECT_EQ(takeOffs, 0);
  EXPECT_LT(model->ForwardSpeed(), 1.0f);
  EXPECT_NEAR(plane->transform().Position().y, 0.5f, 0.1f);
}

}  // namespace
