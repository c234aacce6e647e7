// NoviceHands: a release lets go of every key and finger at once, on either
// input path, so nothing stays held once the novice's flight is over.
#include "autopilot/novice_hands.h"

#include <gtest/gtest.h>

#include "flight/airplane_touch_control.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

using Volant::autopilot::NoviceHands;
using Volant::autopilot::NoviceHold;

// Gives each test a 1920 by 1080 screen with one touch stick on a canvas, so a thumb has something
// to push; the tests choose the input mode themselves.
class NoviceHandsTest : public test::EngineFixture {
 protected:
  // A full-screen steering stick feeding "Roll" and "Pitch".
  void SetUp() override {
    engine::UiSystem::Of(Engine()).SetScreenSize({1920, 1080});
    auto* canvas = Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* area = Create("Stick", &canvas->transform());
    auto* rt = area->AddComponent<engine::RectTransform>();
    // Anchors at the parent's opposite corners stretch the stick's area over the whole canvas.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    area->AddComponent<engine::Image>();
    auto* stick = area->AddComponent<Volant::AirplaneTouchControl>();
    // Disabled while the axis names change, so that enabling it again happens with both names
    // already set.
    stick->SetEnabled(false);
    stick->horizontalAxisName = "Roll";
    stick->verticalAxisName = "Pitch";
    stick->SetEnabled(true);
  }
  engine::InputSystem& Input() { return engine::InputSystem::Of(Engine()); }
};

TEST_F(NoviceHandsTest, AReleaseLiftsTheThumbAtOnce) {
  Input().SetMode(engine::InputMode::Mobile);
  NoviceHands hands(Engine());
  NoviceHold right;
  right.roll = 1;
  // The hold is applied anew before each of the 20 frames, giving the thumb time to move the
  // stick.
  for (int i = 0; i < 20; ++i) {
    hands.Apply(right);
    Step();
  }
  // Without these two checks the ones after the release would also pass for hands that never
  // touched the screen.
  ASSERT_TRUE(hands.Holding());
  ASSERT_GT(Input().GetAxis("Roll"), 0.1f) << "the thumb pushes the stick";
  hands.Release();
  Step();
  EXPECT_FALSE(hands.Holding());
  EXPECT_TRUE(Input().Devices().Touches().empty()) << "a finger stayed on the screen";
  EXPECT_EQ(Input().GetAxis("Roll"), 0.0f);
}

TEST_F(NoviceHandsTest, AReleaseLetsGoOfTheKeysAfterTheInputModeChanged) {
  Input().SetMode(engine::InputMode::Desktop);
  NoviceHands hands(Engine());
  NoviceHold hold;
  hold.roll = -1;
  hold.throttleUp = true;
  hands.Apply(hold);
  Step();
  ASSERT_TRUE(Input().Devices().GetKey("left"));
  // Switched while the keys are down: a release that looked only at the current mode would lift
  // fingers and leave the keys held. No frame runs after it, so the keys must be up as soon as
  // Release returns.
  Input().SetMode(engine::InputMode::Mobile);
  hands.Release();
  EXPECT_FALSE(hands.Holding());
  EXPECT_FALSE(Input().Devices().GetKey("left"));
  EXPECT_FALSE(Input().Devices().GetKey("left shift"));
}

}  // namespace
