// AirplaneTouchControl: the drag stick's axis values, release, images and
// axis registration, driven through the UI system by device touches.
#include "flight/airplane_touch_control.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector2;
using Volant::AirplaneTouchControl;

class AirplaneTouchControlTest : public test::EngineFixture {
 protected:
  // A full-screen canvas with a 600×600 stick area in its centre (960, 540),
  // a base image and, inside it, the handle.
  AirplaneTouchControlTest() {
    engine::UiSystem::Of(Engine()).SetScreenSize({1920, 1080});
    auto* canvas = Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* area = Create("Stick", &canvas->transform());
    area->AddComponent<engine::RectTransform>()->sizeDelta = {600, 600};
    area->AddComponent<engine::Image>();
    auto* base = Create("Base", &area->transform());
    base->AddComponent<engine::RectTransform>();
    baseImage = base->AddComponent<engine::Image>();
    baseImage->raycastTarget = false;
    baseImage->SetEnabled(false);
    auto* handle = Create("Handle", &base->transform());
    handle->AddComponent<engine::RectTransform>()->sizeDelta = {40, 40};
    handleImage = handle->AddComponent<engine::Image>();
    handleImage->raycastTarget = false;
    handleImage->SetEnabled(false);

    stick = area->AddComponent<AirplaneTouchControl>();
    stick->SetEnabled(false);
    stick->horizontalAxisName = "Roll";
    stick->verticalAxisName = "Pitch";
    stick->baseImage = baseImage;
    stick->handleImage = handleImage;
    stick->SetEnabled(true);
  }
  engine::InputSystem& Input() { return engine::InputSystem::Of(Engine()); }
  void Down(Vector2 p) {
    Input().Devices().TouchDown(0, p);
    Step();
  }
  void Move(Vector2 p) {
    Input().Devices().TouchMove(0, p);
    Step();
  }
  void Up(Vector2 p) {
    Input().Devices().TouchUp(0, p);
    Step();
  }
  Vector2 ScreenCenter(engine::Image* image) {
    Vector2 c;
    EXPECT_TRUE(engine::ui::ScreenCenter(image->gameObject(), {1920, 1080}, c));
    return c;
  }

  engine::Image* baseImage;
  engine::Image* handleImage;
  AirplaneTouchControl* stick;
};

TEST_F(AirplaneTouchControlTest, DragGivesTheAxisValuesAndReleaseZeroesThem) {
  Down({900, 500});
  ASSERT_TRUE(stick->Dragging());
  EXPECT_EQ(stick->PointerId(), 0);
  struct Case {
    Vector2 to;
    float roll, pitch;
  } cases[] = {
      {{950, 500}, 0.49995f, 0.0f},                   // 50 px right of the press: about half
      {{1200, 500}, 1.0f, 0.0f},                      // 300 px: full, no more
      {{900, 550}, 0.0f, -0.49995f},                  // up is negative
      {{900, 400}, 0.0f, 0.9999f},                    // 100 px down: just short of full
      {{970.7107f, 570.7107f}, 0.70704f, -0.70704f},  // 100 px up and right
  };
  for (const Case& c : cases) {
    Move(c.to);
    EXPECT_NEAR(Input().GetAxis("Roll"), c.roll, 1e-3f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(Input().GetAxis("Pitch"), c.pitch, 1e-3f) << c.to.x << "," << c.to.y;
  }
  Up({900, 400});
  EXPECT_FALSE(stick->Dragging());
  EXPECT_EQ(stick->PointerId(), -1);
  EXPECT_EQ(Input().GetAxis("Roll"), 0.0f);
  EXPECT_EQ(Input().GetAxis("Pitch"), 0.0f);
}

TEST_F(AirplaneTouchControlTest, SensitivitiesScaleEachAxis) {
  stick->Xsensitivity = 0.5f;
  stick->Ysensitivity = -1.0f;  // e.g. a throttle stick: up is positive
  Down({900, 500});
  Move({1000, 600});
  EXPECT_NEAR(Input().GetAxis("Roll"), 0.5f * 0.70704f, 1e-3f);
  EXPECT_NEAR(Input().GetAxis("Pitch"), 0.70704f, 1e-3f);
}

TEST_F(AirplaneTouchControlTest, BaseShowsWherePressedAndHandleFollowsWithinReach) {
  Down({700, 300});
  EXPECT_TRUE(baseImage->enabled());
  EXPECT_TRUE(handleImage->enabled());
  Vector2 base = ScreenCenter(baseImage);
  EXPECT_NEAR(base.x, 700.0f, 0.01f);
  EXPECT_NEAR(base.y, 300.0f, 0.01f);
  Move({740, 330});
  Vector2 handle = ScreenCenter(handleImage);
  EXPECT_NEAR(handle.x, 740.0f, 0.01f);
  EXPECT_NEAR(handle.y, 330.0f, 0.01f);
  Move({1000, 300});  // 300 px away: the handle stops at 100
  handle = ScreenCenter(handleImage);
  EXPECT_NEAR(handle.x, 800.0f, 0.01f);
  EXPECT_NEAR(handle.y, 300.0f, 0.01f);
  Up({1000, 300});
  EXPECT_FALSE(baseImage->enabled());
  EXPECT_FALSE(handleImage->enabled());
}

TEST_F(AirplaneTouchControlTest, APressOutsideTheStickIsNotItsAndAFingerItLostLeavesItStill) {
  Down({100, 100});  // outside the 600×600 area
  EXPECT_FALSE(stick->Dragging());
  Input().Devices().TouchUp(0, {100, 100});
  Step();
  Down({900, 500});
  Move({950, 500});
  // The touch leaves the list before any frame saw it end (a lost finger).
  Input().Devices().TouchUp(0, {950, 500});
  Input().Devices().EndFrame();
  Step();
  EXPECT_NEAR(Input().GetAxis("Roll"), 0.49995f, 1e-3f);  // nothing to follow: the value holds
}

// A browser lowers its canvas's pixel ratio under a held finger: the window
// scales the held positions and the screen by the same factor.
TEST_F(AirplaneTouchControlTest, AScreenResizedUnderAHeldFingerKeepsThePushItsWay) {
  Down({900, 500});
  Move({950, 500});
  ASSERT_NEAR(Input().GetAxis("Roll"), 0.49995f, 1e-3f);
  Input().Devices().ScalePointers({0.8f, 0.8f});
  engine::UiSystem::Of(Engine()).SetScreenSize({1536, 864});
  Step();
  // The same spot, 40 of the new pixels right of the press (not 140 px left
  // of a press point left in the old pixels).
  EXPECT_NEAR(Input().GetAxis("Roll"), 0.39996f, 1e-3f);
  EXPECT_NEAR(Input().GetAxis("Pitch"), 0.0f, 1e-3f);
  Move({720, 440});  // 40 px straight up from the press, in the new pixels
  EXPECT_NEAR(Input().GetAxis("Roll"), 0.0f, 1e-3f);
  EXPECT_NEAR(Input().GetAxis("Pitch"), -0.39996f, 1e-3f);
  Up({720, 440});
  EXPECT_EQ(Input().GetAxis("Roll"), 0.0f);
  EXPECT_EQ(Input().GetAxis("Pitch"), 0.0f);
}

TEST_F(AirplaneTouchControlTest, AxesExistOnlyWhileEnabled) {
  EXPECT_TRUE(Input().AxisExists("Roll"));
  EXPECT_TRUE(Input().AxisExists("Pitch"));
  stick->SetEnabled(false);
  EXPECT_FALSE(Input().AxisExists("Roll"));
  EXPECT_FALSE(Input().AxisExists("Pitch"));

  // Only the vertical axis is made and driven, but disabling removes
  // whatever axis bears the horizontal name.
  stick->axesToUse = AirplaneTouchControl::OnlyVertical;
  stick->SetEnabled(true);
  EXPECT_FALSE(Input().AxisExists("Roll"));
  EXPECT_TRUE(Input().AxisExists("Pitch"));
  Input().RegisterVirtualAxis("Roll")->Update(0.3f);
  Down({900, 500});
  Move({950, 450});
  EXPECT_FLOAT_EQ(Input().GetAxis("Roll"), 0.3f);
  EXPECT_NEAR(Input().GetAxis("Pitch"), 0.49995f, 1e-3f);  // 50 px up of 70.7 px
  stick->SetEnabled(false);
  EXPECT_FALSE(Input().AxisExists("Roll"));
  EXPECT_FALSE(Input().AxisExists("Pitch"));
}

}  // namespace
