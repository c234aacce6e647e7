// The three fuel gauges: visibility through the flight's events, drawing of
// the amount, colour shift of the normal layer, and the low-fuel blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "outcome/fuel_progress_bar_circle.h"
#include "outcome/fuel_progress_bar_dial.h"
#include "outcome/fuel_progress_bar_rect.h"
#include "outcome_fixture.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui/pause_controller.h"

namespace {

using outcome_test::OutcomeFixture;
using outcome_test::TestFuel;
using Volant::FuelProgressBarBase;
using Volant::FuelProgressBarCircle;
using Volant::FuelProgressBarDial;
using Volant::FuelProgressBarRect;

enum class Kind { Circle, Dial, Rect };
const char* Name(Kind k) {
  return k == Kind::Circle ? "circle" : k == Kind::Dial ? "dial" : "rect";
}

class GaugeTest : public OutcomeFixture {
 protected:
  engine::Image* MakeImage(const char* name, engine::Transform* parent) {
    auto* go = Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Image>();
  }
  // A gauge of `kind` on a canvas, with its group (and slider) and layers.
  FuelProgressBarBase* MakeGauge(Kind kind) {
    // The fixture keeps pointers to the parts of the newest gauge only. After a second call,
    // group, full and low no longer refer to the first gauge, although its objects still exist.
    auto* canvas = Create("Hud");
    canvas->AddComponent<engine::Canvas>();
    auto* go = Create(std::string("Gauge-") + Name(kind), &canvas->transform());
    // The gauge is put together while inactive, so its layers are assigned before activation runs
    // its start-up code.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    group = go->AddComponent<engine::CanvasGroup>();
    full = MakeImage("Full", &go->transform());
    // This layer is made for all three kinds, but only the circle and the rect receive it.
    low = MakeImage("Low", &go->transform());
    FuelProgressBarBase* gauge = nullptr;
    switch (kind) {
      case Kind::Circle: {
        auto* c = go->AddComponent<FuelProgressBarCircle>();
        c->barFuelLow = low;
        gauge = c;
        break;
      }
      case Kind::Dial: {
        auto* d = go->AddComponent<FuelProgressBarDial>();
        hand = MakeImage("Hand", &go->transform());
        d->dialHand = hand;
        gauge = d;
        break;
      }
      case Kind::Rect: {
        slider = go->AddComponent<engine::Slider>();
        auto* r = go->AddComponent<FuelProgressBarRect>();
        r->barFuelLow = low;
        // Scenes bind this by name; the listener stands in for that binding.
        slider->onValueChanged.AddListener([r](const engine::Value&) { r->HandleSliderValueChanged(); });
        gauge = r;
        break;
      }
    }
    gauge->barFuelFull = full;
    go->SetActive(true);
    Step();
    return gauge;
  }
  // The frame after the change gives the gauge a chance to redraw, so callers can check the result
  // at once.
  void SetFuel(float amount) {
    fuel->SetFuelAmount(amount);
    Step();
  }

  TestFuel* fuel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Image* full = nullptr;
  engine::Image* low = nullptr;
  engine::Image* hand = nullptr;
  engine::Slider* slider = nullptr;
};

TEST_F(GaugeTest, WithoutAFuelModelEachGaugeLogsOnceDisablesItselfAndKeepsNoSubscription) {
  for (Kind k : {Kind::Circle, Kind::Dial, Kind::Rect}) {
    SCOPED_TRACE(Name(k));
    // The log is cleared for each kind, so the count below covers one gauge alone.
    ClearLog();
    FuelProgressBarBase* gauge = MakeGauge(k);
    EXPECT_EQ(Problems().size(), 1u);
    EXPECT_TRUE(Logged("FuelController not found."));
    EXPECT_FALSE(gauge->enabled());
    EXPECT_EQ(group->alpha(), 1.0f);  // left as authored
  }
  // Counted after three failed gauges, so a single subscription kept by any of them would show
  // here.
  EXPECT_EQ(Volant::TakeOffPublisher::OnTakeOffEvent.SubscriberCount(), 0);
  EXPECT_EQ(Volant::PauseController::OnPauseEvent.SubscriberCount(), 0);
  EXPECT_EQ(Volant::PauseController::OnUnPauseEvent.SubscriberCount(), 0);
  EXPECT_EQ(Volant::RevivePermissionProvider::OnReviveGranted.SubscriberCount(), 1);  // the fixture's own
}

TEST_F(GaugeTest, InvisibleUntilTakeOffThenFadedByTheFlightsEvents) {
  fuel = AddFuel();
  MakeGauge(Kind::Circle);
  EXPECT_EQ(group->alpha(), 0.0f);
  RunFor(2);
  EXPECT_EQ(group->alpha(), 0.0f);  // a full tank shows nothing before take-off

  // A pause and unpause before take-off fade it in early.
  Volant::PauseController::OnPauseEvent.Raise();
  Volant::PauseController::OnUnPauseEvent.Raise();
  // The fade takes about one second: alpha is near 0.5 after half a second and exactly 1 by 1.1 s.
  RunFor(0.5);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.03f);
  RunFor(0.6);
  EXPECT_EQ(group->alpha(), 1.0f);

  Volant::FuelController::OnFuelEmptyEvent.Raise();
  Engine().time().SetTimeScale(0);  // the fade runs on real time
  RunFor(1.05);
  EXPECT_EQ(group->alpha(), 0.0f);
  // The gauge was not blinking before this revive, so it fades in over a second. After a low tank
  // it jumps straight to 1 instead, as the last test shows.
  Revive();
  RunFor(1.05);
  EXPECT_EQ(group->alpha(), 1.0f);
}

// Below 0.5 the expected alpha is (fuel - 0.2) / 0.3. That gives 0.5 at 0.35 and 0 at 0.2, and at
// 0.1 it goes down to -1/3 because nothing clamps it.
TEST_F(GaugeTest, TheNormalLayerTurnsTransparentBelowBlendStartAndKeepsItsLastAlphaAbove) {
  for (Kind k : {Kind::Circle, Kind::Dial, Kind::Rect}) {
    SCOPED_TRACE(Name(k));
    fuel = AddFuel();
    MakeGauge(k);
    struct Step {
      float fuel;
      float alpha;
    } steps[] = {{1.0f, 1.0f},         {0.35f, 0.5f},       {0.2f, 0.0f},
                 {0.1f, -1.0f / 3.0f}, {0.4f, 2.0f / 3.0f}, {0.65f, 2.0f / 3.0f}};
    for (const auto& s : steps) {
      SetFuel(s.fuel);
      EXPECT_NEAR(full->color.a, s.alpha, 1e-5f) << "fuel " << s.fuel;
      EXPECT_EQ(full->color.r, 1.0f);
    }
    Engine().Destroy(&fuel->gameObject());
    // Goes up from the gauge's object to its canvas, so the layers below are destroyed along with
    // it.
    Engine().Destroy(&group->gameObject().transform().Parent()->gameObject());
    Step();
  }
}

TEST_F(GaugeTest, ATankAboveFullIsDrawnByEachGaugeInItsOwnWay) {
  fuel = AddFuel();
  auto* circle = static_cast<FuelProgressBarCircle*>(MakeGauge(Kind::Circle));
  SetFuel(1.25f);
  // The fill stops at 1 for a tank of 1.25, while scaling, switched on further down, shows the
  // full 1.25 on x and y.
  EXPECT_EQ(full->fillAmount(), 1.0f);
  EXPECT_EQ(low->fillAmount(), 1.0f);
  SetFuel(0.3f);
  EXPECT_FLOAT_EQ(full->fillAmount(), 0.3f);
  EXPECT_FLOAT_EQ(low->fillAmount(), 0.3f);
  circle->decreaseByScaling = true;
  SetFuel(1.25f);
  EXPECT_EQ(full->transform().LocalScale(), (engine::Vector3{1.25f, 1.25f, 1.0f}));
  EXPECT_EQ(low->transform().LocalScale(), (engine::Vector3{1.25f, 1.25f, 1.0f}));

  MakeGauge(Kind::Dial);
  struct Hand {
    float fuel;
    float degrees;  // about the forward axis, wrapped into [0, 360)
  } hands[] = {{0.0f, 90.0f}, {0.5f, 0.0f}, {1.0f, 270.0f}, {1.25f, 225.0f}};
  // The hand follows 90 - 180 * fuel degrees, with no limit at a full tank: 1.0 gives -90, which
  // wraps to 270, and 1.25 gives -135, which wraps to 225.
  for (const Hand& h : hands) {
    SetFuel(h.fuel);
    float z = hand->transform().EulerAngles().z;
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), h.degrees, 1e-3f) << "fuel " << h.fuel;
  }

  MakeGauge(Kind::Rect);
  SetFuel(1.25f);
  EXPECT_EQ(slider->value(), 1.0f);
  SetFuel(0.3f);
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
  auto* fullRect = full->GetComponent<engine::RectTransform>();
  auto* lowRect = low->GetComponent<engine::RectTransform>();
  // The full layer's right anchor follows the slider value, and the low layer takes over the same
  // anchor so that both end at the same place.
  EXPECT_FLOAT_EQ(fullRect->anchorMax.x, 0.3f);
  EXPECT_EQ(lowRect->anchorMax.x, fullRect->anchorMax.x);
  EXPECT_EQ(lowRect->anchorMax.y, fullRect->anchorMax.y);
}

TEST_F(GaugeTest, BlinksBelowAQuarterOnScaledTimeStandsStillWhilePausedAndContinuesInPhase) {
  fuel = AddFuel();
  FuelProgressBarBase* gauge = MakeGauge(Kind::Dial);
  fuel->consumptionRate = 0;  // the test sets the amount itself
  TakeOff();
  // Lets the fade after take-off finish first, so that later changes in alpha come from the blink
  // alone.
  RunFor(1.1);
  ASSERT_EQ(group->alpha(), 1.0f);
  SetFuel(0.2f);
  ASSERT_TRUE(gauge->IsBlinking());
  // Taken right after the frame in which the tank went low, since the phase of the blink counts
  // from there.
  double blinkStart = Engine().time().GameTime();
  auto expected = [&] {
    double t = Engine().time().GameTime() - blinkStart;
    // The wave runs from 0.25 to 1.25 and is cut off at 1, so the gauge stays fully visible for
    // part of each cycle. Its lowest point comes at 10t = pi, about 0.31 s in.
    return std::clamp(0.5 * std::cos(10.0 * t) + 0.75, 0.0, 1.0);
  };
  float lowest = 1.0f;
  for (int i = 0; i < 40; ++i) {
    Step();
    EXPECT_NEAR(group->alpha(), expected(), 1e-4);
    lowest = std::min(lowest, group->alpha());
  }
  EXPECT_NEAR(lowest, 0.25f, 0.01f);

  // Paused: the blink stands still and the fade out hides the gauge within a second.
  Volant::PauseController::OnPauseEvent.Raise();
  Engine().time().SetTimeScale(0);
  RunFor(1.05);
  EXPECT_EQ(group->alpha(), 0.0f);
  // Unpaused: the blink takes over in the first frame, in phase.
  Engine().time().SetTimeScale(1);
  Volant::PauseController::OnUnPauseEvent.Raise();
  Step();
  // blinkStart has not changed, and game time stood still during the pause. A blink that restarted
  // at t = 0 would miss this value.
  EXPECT_NEAR(group->alpha(), expected(), 1e-4);

  // Back at or above a quarter: alpha 1 at once.
  SetFuel(0.25f);
  // Exactly 0.25 no longer blinks, so the limit is strict.
  EXPECT_FALSE(gauge->IsBlinking());
  EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(GaugeTest, AReviveAfterAnEmptyTankSetsTheGroupStraightToOne) {
  fuel = AddFuel();
  FuelProgressBarBase* gauge = MakeGauge(Kind::Rect);
  TakeOff();
  SetFuel(0.1f);
  Volant::FuelController::OnFuelEmptyEvent.Raise();
  Engine().time().SetTimeScale(0);
  // The fade out runs on real time and finishes although the time scale is 0.
  RunFor(1.1);
  EXPECT_EQ(group->alpha(), 0.0f);
  // The tank is still at 0.1, so the gauge counts as blinking even while the fade keeps it hidden.
  EXPECT_TRUE(gauge->IsBlinking());
  Engine().time().SetTimeScale(1);
  Revive();  // the fuel model refills to 0.5
  Step();
  // Only one frame has passed since the revive, far too little for a one-second fade, so alpha
  // must have been set directly when the blink ended.
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_FALSE(gauge->IsBlinking());
}

}  // namespace
