// The newcomer components beside the Parts: the throttle lever's axis, the
// first-flight hint's stored "done", and the camera shake that ends where
// it began.
#include <gtest/gtest.h>

#include "flight/camera_shake.h"
#include "flight/first_flight_hint.h"
#include "flight/throttle_slider.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"

namespace {

class NewcomerComponentsTest : public test::EngineFixture {
 protected:
  engine::InputSystem& Input() { return engine::InputSystem::Of(Engine()); }
};

TEST_F(NewcomerComponentsTest, TheLeverWritesItsAxisWhenMovedAndOtherwiseLeavesIt) {
  auto* go = Create("Lever");
  auto* slider = go->AddComponent<engine::Slider>();
  auto* lever = go->AddComponent<Volant::ThrottleSlider>();
  Step();
  // Before the slider has moved, the axis reads zero.
  EXPECT_EQ(Input().GetAxis("Throttle"), 0.0f);
  slider->SetValue(0.6f);
  Step(5);
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 0.6f) << "held while the lever rests";
  // The slider still stands at 0.6, so a lever that wrote every frame would pull the axis back
  // within the five steps.
  Input().SetAxis("Throttle", 1.0f);  // another writer (a script) of the same name
  Step(5);
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 1.0f) << "a resting lever does not overwrite it";
  slider->SetValue(0.2f);
  Step();
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 0.2f);
  lever->SetEnabled(false);
  // No step is run in between: switching the lever off must remove the axis at once.
  EXPECT_FALSE(Input().AxisExists("Throttle"));
}

TEST_F(NewcomerComponentsTest, AHintHidesOnceItsControlIsUsedAndStaysHiddenNextTime) {
  // Each call makes a new hint with the same key, so the second one finds what the first has
  // stored.
  auto make = [&] {
    auto* go = Create("Hint");
    auto* hint = go->AddComponent<Volant::FirstFlightHint>();
    hint->prefKey = "Test_HintDone";
    hint->axisName = "Roll";
    return go;
  };
  engine::GameObject* first = make();
  Step(3);
  EXPECT_TRUE(first->activeSelf());
  Input().SetAxis("Roll", 0.2f);  // a brush of the stick is not a use
  Step();
  EXPECT_TRUE(first->activeSelf());
  Input().SetAxis("Roll", 0.8f);
  Step();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(Prefs().GetInt("Test_HintDone", 0), 1);
  // With the axis back at rest, only the stored 1 can hide the second hint.
  Input().SetAxis("Roll", 0.0f);
  engine::GameObject* second = make();
  Step();
  EXPECT_FALSE(second->activeSelf()) << "never again once done";
}

TEST_F(NewcomerComponentsTest, AShakeRunsOnRealTimeAndLeavesTheCameraWhereItWas) {
  auto* cam = Create("Camera");
  cam->transform().SetLocalPosition({1, 2, 3});
  auto* shake = cam->AddComponent<Volant::CameraShake>();
  Step();
  shake->Shake(0.5f, 0.4f);
  Engine().time().SetTimeScale(0.0f);  // a frozen game: the shake goes on
  float furthest = 0;
  // Fifteen steps at 60 frames a second are 0.25 s, half of the 0.5 s asked for, so the shake must
  // still be running afterwards. The further 0.5 s below brings the total to 0.75 s, well past its
  // end.
  for (int i = 0; i < 15; ++i) {
    Step();
    furthest = std::max(furthest, (cam->transform().LocalPosition() - engine::Vector3{1, 2, 3}).Magnitude());
  }
  EXPECT_GT(furthest, 0.05f);
  // The distance covers all three axes together, and the limit of 0.6 is looser than the 0.4
  // passed to Shake.
  EXPECT_LE(furthest, 0.4f * 1.5f);
  EXPECT_TRUE(shake->Shaking());
  RunFor(0.5);
  EXPECT_FALSE(shake->Shaking());
  engine::Vector3 p = cam->transform().LocalPosition();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
}

}  // namespace
