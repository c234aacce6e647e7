// Pointer routing: the top-most raycast target gets the pointer, canvas
// groups decide interaction and ray blocking, clicks need down and up on
// the same control.
#include <gtest/gtest.h>

#include <map>

#include "platform/input/input_system.h"
#include "platform/ui/ui_builder.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector2;

class PointerRoutingTest : public test::EngineFixture {
 protected:
  engine::UiSystem& Ui() { return engine::UiSystem::Of(Engine()); }
  int Clicks(engine::Button* b) { return clicks_[b]; }
  void Count(engine::Button* b) {
    b->onClick.AddListener([this, b](const engine::Value&) { ++clicks_[b]; });
  }
  void Tap(Vector2 at, int pointer = 0) {
    Ui().PointerDown(pointer, at);
    Ui().PointerUp(pointer, at);
  }
  std::map<engine::Button*, int> clicks_;
};

TEST_F(PointerRoutingTest, TopMostTargetWinsAcrossCanvasesAndInsideOne) {
  auto* low = test::MakeCanvas(ActiveScene(), "Low", 0);
  auto* high = test::MakeCanvas(ActiveScene(), "High", 5);
  // In one canvas the later sibling is drawn on top.
  auto* under = test::MakeButton(ActiveScene(), "Under", &low->transform(), {500, 500});
  auto* over = test::MakeButton(ActiveScene(), "Over", &low->transform(), {550, 500});
  // The higher canvas lies over both where they overlap it.
  auto* top = test::MakeButton(ActiveScene(), "Top", &high->transform(), {640, 500});
  for (auto* b : {under, over, top}) Count(b);

  Tap({430, 500});  // only Under
  Tap({520, 500});  // Under and Over: Over is later
  Tap({600, 500});  // Over and Top: Top's canvas is higher
  EXPECT_EQ(Clicks(under), 1);
  EXPECT_EQ(Clicks(over), 1);
  EXPECT_EQ(Clicks(top), 1);
  Tap({1500, 900});  // nothing there
  EXPECT_EQ(Clicks(under) + Clicks(over) + Clicks(top), 3);

  // A disabled canvas is out of routing: the control below gets the pointer.
  high->SetEnabled(false);
  Tap({600, 500});
  EXPECT_EQ(Clicks(over), 2);
}

TEST_F(PointerRoutingTest, GroupsDecideInteractionAndRayBlocking) {
  auto* canvas = test::MakeCanvas(ActiveScene(), "C");
  auto* below = test::MakeButton(ActiveScene(), "Below", &canvas->transform(), {500, 500});
  engine::GameObject* panel = test::MakeRect(ActiveScene(), "Panel", &canvas->transform(), {500, 500}, {400, 400});
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* above = test::MakeButton(ActiveScene(), "Above", &panel->transform(), {200, 200});
  Count(below);
  Count(above);

  Tap({500, 500});
  EXPECT_EQ(Clicks(above), 1);

  // Not interactable: the control swallows the pointer but does not react.
  group->interactable = false;
  EXPECT_FALSE(above->IsInteractable());
  Tap({500, 500});
  EXPECT_EQ(Clicks(above), 1);
  EXPECT_EQ(Clicks(below), 0);

  // Not blocking rays: the pointer reaches the control below.
  group->interactable = true;
  group->blocksRaycasts = false;
  Tap({500, 500});
  EXPECT_EQ(Clicks(above), 1);
  EXPECT_EQ(Clicks(below), 1);

  // A group that ignores its parents has the last word for its subtree.
  auto* inner = above->gameObject().AddComponent<engine::CanvasGroup>();
  inner->ignoreParentGroups = true;
  Tap({500, 500});
  EXPECT_EQ(Clicks(above), 2);
}

TEST_F(PointerRoutingTest, ClickNeedsDownAndUpOnTheSameControlAndPointer) {
  auto* canvas = test::MakeCanvas(ActiveScene(), "C");
  auto* a = test::MakeButton(ActiveScene(), "A", &canvas->transform(), {300, 300});
  auto* b = test::MakeButton(ActiveScene(), "B", &canvas->transform(), {800, 300});
  Count(a);
  Count(b);

  Ui().PointerDown(1, {300, 300});
  Ui().PointerUp(1, {800, 300});  // dragged off onto B
  Ui().PointerDown(2, {800, 300});
  Ui().PointerUp(3, {800, 300});  // another pointer's up
  EXPECT_EQ(Clicks(a), 0);
  EXPECT_EQ(Clicks(b), 0);
  // Two pointers at once, each on its own control.
  Ui().PointerDown(4, {300, 300});
  Ui().PointerDown(5, {800, 300});
  Ui().PointerUp(5, {800, 300});
  Ui().PointerUp(4, {300, 300});
  EXPECT_EQ(Clicks(a), 1);
  EXPECT_EQ(Clicks(b), 1);
}

TEST_F(PointerRoutingTest, GraphicsThatAreNoTargetLetRaysThroughAndLabelsBubbleToTheirControl) {
  auto* canvas = test::MakeCanvas(ActiveScene(), "C");
  auto* button = test::MakeButton(ActiveScene(), "Button", &canvas->transform(), {500, 500});
  Count(button);
  // A label child without a RectTransform fills the button and bubbles to it.
  engine::GameObject* label = ActiveScene().CreateObject("Label", &button->transform());
  label->AddComponent<engine::Image>();
  Tap({500, 500});
  EXPECT_EQ(Clicks(button), 1);
  // An overlay that is no raycast target, and a disabled one, let rays through.
  engine::GameObject* overlay = test::MakeRect(ActiveScene(), "Overlay", &canvas->transform(), {500, 500}, {800, 800});
  auto* glass = overlay->AddComponent<engine::Image>();
  glass->raycastTarget = false;
  Tap({500, 500});
  glass->raycastTarget = true;
  glass->SetEnabled(false);
  Tap({500, 500});
  EXPECT_EQ(Clicks(button), 3);
  glass->SetEnabled(true);
  Tap({500, 500});
  EXPECT_EQ(Clicks(button), 3);
}

TEST_F(PointerRoutingTest, RectanglesFollowAnchorsPivotScaleRotationAndCanvasScaling) {
  auto* canvas = test::MakeCanvas(ActiveScene(), "C");
  // Stretched to the right half of the canvas, minus 100 on each side.
  engine::GameObject* half = ActiveScene().CreateObject("Half", &canvas->transform());
  auto* rt = half->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0.5f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->sizeDelta = {-200, -200};
  half->AddComponent<engine::Image>();
  // A 200 × 50 bar pivoting on its left end at the centre of the half,
  // turned 90° counter-clockwise (so it points up) and scaled 2×.
  engine::GameObject* bar = ActiveScene().CreateObject("Bar", &half->transform());
  auto* brt = bar->AddComponent<engine::RectTransform>();
  brt->sizeDelta = {200, 50};
  brt->pivot = {0.0f, 0.5f};
  bar->transform().SetLocalEulerAngles({0, 0, 90});
  bar->transform().SetLocalScale({2, 2, 1});
  auto* barImage = bar->AddComponent<engine::Image>();

  struct Case {
    Vector2 point;
    const char* hit;
  };
  // Half spans x 1060..1820, y 100..980, centre (1440, 540); the bar spans
  // x 1390..1490, y 540..940.
  const Case cases[] = {
      {{1440, 560}, "Bar"},  {{1480, 930}, "Bar"},  {{1440, 520}, "Half"},  {{1440, 950}, "Half"},
      {{1500, 700}, "Half"}, {{1070, 110}, "Half"}, {{1050, 540}, nullptr}, {{1440, 990}, nullptr},
  };
  for (const Case& c : cases) {
    engine::Graphic* g = engine::UiSystem::Of(Engine()).Raycast(c.point);
    EXPECT_EQ(g ? g->gameObject().name() : std::string("none"), c.hit ? c.hit : "none")
        << "at " << c.point.x << ", " << c.point.y;
  }
  Vector2 center;
  ASSERT_TRUE(engine::ui::ScreenCenter(*bar, {1920, 1080}, center));
  EXPECT_NEAR(center.x, 1440, 1e-3);
  EXPECT_NEAR(center.y, 740, 1e-3);

  // On a screen of half the size the canvas scales by 0.5: the same layout
  // at half the pixels.
  engine::UiSystem::Of(Engine()).SetScreenSize({960, 540});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor({960, 540}), 0.5f);
  EXPECT_EQ(engine::UiSystem::Of(Engine()).Raycast({720, 370}), barImage);
}

TEST_F(PointerRoutingTest, DeviceTouchesAndMouseBecomePointers) {
  auto* canvas = test::MakeCanvas(ActiveScene(), "C");
  auto* button = test::MakeButton(ActiveScene(), "B", &canvas->transform(), {500, 500});
  Count(button);
  Ui();  // the UI system reads the devices each frame from now on
  auto& devices = engine::InputSystem::Of(Engine()).Devices();
  devices.TouchDown(0, {500, 500});
  Step();
  devices.TouchUp(0, {500, 500});
  Step();
  EXPECT_EQ(Clicks(button), 1);
  devices.SetMousePosition({500, 500});
  devices.SetMouseButton(0, true);
  Step();
  devices.SetMouseButton(0, false);
  Step();
  EXPECT_EQ(Clicks(button), 2);
}

}  // namespace
