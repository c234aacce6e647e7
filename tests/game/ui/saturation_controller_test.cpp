// Take-off colour saturation: delay, SmoothStep ramp, snap to 1, pause.
#include "ui/saturation_controller.h"

#include <gtest/gtest.h>

#include "game_flow/take_off_publisher.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/render/image_effects.h"
#include "support/engine_fixture.h"

namespace {

using Volant::TakeOffPublisher;

// Drives the controller through the take-off event and reads the result from the effect's
// saturation. Sample points are given in game time, so they stand still while the time scale is 0.
class SaturationTest : public test::EngineFixture {
 protected:
  // Call this before AddController: a controller that starts with no effect in the scene does not
  // subscribe to take-off.
  engine::ColorCorrection* AddEffect(float saturation) {
    auto* fx = Create("Camera")->AddComponent<engine::ColorCorrection>();
    fx->saturation = saturation;
    return fx;
  }
  Volant::SaturationController* AddController() {
    auto* c = Create("Saturation")->AddComponent<Volant::SaturationController>();
    Step();  // started
    return c;
  }
  void TakeOff() { TakeOffPublisher::OnTakeOffEvent.Raise(); }
  double Now() { return Engine().time().GameTime(); }
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
  void RunUntilGameTime(double t) {
    RunUntil([&] { return Now() >= t - 1e-9; }, 60.0);
  }
};

TEST_F(SaturationTest, RampsFromZeroToFullColourAfterHalfASecond) {
  engine::ColorCorrection* fx = AddEffect(0.3f);
  AddController();
  double t0 = Now();
  TakeOff();
  RunUntilGameTime(t0 + 0.45);
  EXPECT_FLOAT_EQ(fx->saturation, 0.3f) << "untouched during the delay";

  // Sample the ramp: SmoothStep(0, 1, 1.2 × elapsed) of the ramp's own start.
  RunUntilGameTime(t0 + 0.5 + 1.0 / 60.0);
  // One frame into the ramp the input is 1.2 × 1/60 = 0.02, which SmoothStep turns into about
  // 0.001. A ramp starting from the earlier 0.3 would fail here.
  EXPECT_LT(fx->saturation, 0.01f) << "the ramp starts from 0 whatever was there";
  RunUntilGameTime(t0 + 0.5 + 0.4);
  // 1.2 × 0.4 = 0.48 gives about 0.47; the margin also leaves room for a frame of lag.
  EXPECT_NEAR(fx->saturation, 0.5f, 0.06f);
  RunUntilGameTime(t0 + 0.5 + 0.7);
  // 1.2 × 0.7 = 0.84 gives about 0.93, so the ramp is still short of the snap.
  EXPECT_GT(fx->saturation, 0.9f);
  EXPECT_LT(fx->saturation, 0.99f);
  RunUntilGameTime(t0 + 0.5 + 0.9);
  EXPECT_EQ(fx->saturation, 1.0f) << "snapped to exactly 1";
}

TEST_F(SaturationTest, AlreadyFullStaysFullAndASecondTakeOffChangesNothing) {
  engine::ColorCorrection* fx = AddEffect(1.0f);
  AddController();
  TakeOff();
  // Checked after every step, because a brief drop to 0 at the start of a ramp would be gone again
  // by the end.
  for (int i = 0; i < 120; ++i) {
    Step();
    ASSERT_EQ(fx->saturation, 1.0f);
  }
  TakeOff();
  RunFor(1.0);
  EXPECT_EQ(fx->saturation, 1.0f);
}

TEST_F(SaturationTest, PauseFreezesTheRamp) {
  engine::ColorCorrection* fx = AddEffect(0.0f);
  AddController();
  double t0 = Now();
  TakeOff();
  RunUntilGameTime(t0 + 0.8);
  Engine().time().SetTimeScale(0.0f);
  float held = fx->saturation;
  // Makes sure the pause falls inside the ramp; at either end the value would hold still even
  // without a freeze. Here 0.3 s in gives about 0.3.
  ASSERT_GT(held, 0.0f);
  ASSERT_LT(held, 0.99f);
  RunFor(2.0);
  EXPECT_EQ(fx->saturation, held);
  Engine().time().SetTimeScale(1.0f);
  RunFor(1.0);
  EXPECT_EQ(fx->saturation, 1.0f);
}

TEST_F(SaturationTest, WithoutEffectItNeverListens) {
  // Compared with a baseline, so other subscribers to the shared event do not matter.
  int before = TakeOffPublisher::OnTakeOffEvent.SubscriberCount();
  AddController();
  EXPECT_EQ(TakeOffPublisher::OnTakeOffEvent.SubscriberCount(), before);
  TakeOff();
  RunFor(2.0);
  EXPECT_TRUE(LogLines().empty());
}

// Listening ends with the first deactivation and does not come back.
TEST_F(SaturationTest, DeactivationEndsListeningForGood) {
  engine::ColorCorrection* fx = AddEffect(0.2f);
  Volant::SaturationController* c = AddController();
  int listening = TakeOffPublisher::OnTakeOffEvent.SubscriberCount();
  c->gameObject().SetActive(false);
  // No step in between: the subscription has to go during the deactivation itself.
  EXPECT_EQ(TakeOffPublisher::OnTakeOffEvent.SubscriberCount(), listening - 1);
  c->gameObject().SetActive(true);
  TakeOff();
  RunFor(2.0);
  EXPECT_FLOAT_EQ(fx->saturation, 0.2f);
}

}  // namespace
