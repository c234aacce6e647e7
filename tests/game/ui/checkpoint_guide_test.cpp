// The guidance on screens of any shape: the marker sits on the ring when it
// is in view, otherwise the arrow stays on the inset screen edge, on the line
// from the centre towards the ring, and turns to point along it.
#include "ui/checkpoint_guide.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game_flow/level_manger.h"
#include "platform/core/mathf.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "ui/flight_record.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class CheckpointGuideTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject* cam = Create("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->fieldOfView = 60;
    engine::GameObject* level = Create("Level");
    engine::GameObject* container = Create("CheckPoints", &level->transform());
    ring = Create("CheckPoint0", &container->transform());
    ring->SetActive(false);
    Create("CheckPoint1", &container->transform())->SetActive(false);
    level->AddComponent<LevelManger>();
    engine::GameObject* hud = Create("Hud");
    canvas = hud->AddComponent<engine::Canvas>();
    Create("Record")->AddComponent<Volant::FlightRecord>();
    marker = UiChild("Marker", &hud->transform());
    arrow = UiChild("Arrow", &hud->transform());
    head = UiChild("Head", &arrow->transform());
    preview = Create("Preview");
    guide = hud->AddComponent<Volant::CheckpointGuide>();
    guide->marker = marker;
    guide->arrow = arrow;
    guide->arrowHead = head;
    guide->preview = preview;
    guide->ringRadius = 0;
  }
  engine::GameObject* UiChild(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    return go;
  }
  Vector2 At(engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->anchoredPosition; }

  engine::GameObject *ring = nullptr, *marker = nullptr, *arrow = nullptr, *head = nullptr, *preview = nullptr;
  engine::Canvas* canvas = nullptr;
  Volant::CheckpointGuide* guide = nullptr;
};

TEST_F(CheckpointGuideTest, TheArrowKeepsToTheInsetEdgeOfEveryScreenShapeAndPointsTowardsTheRing) {
  for (Vector2 screen : {Vector2{1280, 720}, Vector2{2340, 1080}, Vector2{1080, 2340}}) {
    engine::UiSystem::Of(Engine()).SetScreenSize(screen);
    const Vector2 size = canvas->Size(screen);
    const Vector2 centre = size * 0.5f;
    const float m = guide->edgeMargin;
    int onScreen = 0, offScreen = 0;
    // Rings all around the camera (at the origin, looking along +Z).
    for (int yaw = 0; yaw < 360; yaw += 15) {
      for (int pitch = -60; pitch <= 60; pitch += 30) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " yaw " << yaw << " pitch " << pitch);
        const float y = yaw * engine::math::kDegToRad, p = pitch * engine::math::kDegToRad;
        ring->transform().SetPosition(Vector3{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)} * 300);
        Step();
        ASSERT_EQ(guide->Target(), 0);
        ASSERT_NE(marker->activeSelf(), arrow->activeSelf());
        if (guide->TargetOnScreen()) {
          ++onScreen;
          const Vector2 at = At(marker);
          EXPECT_GE(at.x, 0);
          EXPECT_LE(at.x, size.x);
          EXPECT_GE(at.y, 0);
          EXPECT_LE(at.y, size.y);
          continue;
        }
        ++offScreen;
        const Vector2 at = At(arrow);
        EXPECT_GE(at.x, m - 0.5f);
        EXPECT_LE(at.x, size.x - m + 0.5f);
        EXPECT_GE(at.y, m - 0.5f);
        EXPECT_LE(at.y, size.y - m + 0.5f);
        const bool onEdge = std::fabs(at.x - m) < 0.5f || std::fabs(at.x - (size.x - m)) < 0.5f ||
                            std::fabs(at.y - m) < 0.5f || std::fabs(at.y - (size.y - m)) < 0.5f;
        EXPECT_TRUE(onEdge) << at.x << ", " << at.y;
        // The arrow lies along its bearing from the centre, and the head points that way.
        const Vector2 d = at - centre;
        const float along = std::atan2(d.y, d.x) * engine::math::kRadToDeg;
        EXPECT_LT(std::fabs(std::remainder(along - guide->Bearing(), 360.0f)), 1.0f);
        const float turn = head->transform().LocalEulerAngles().z;
        EXPECT_LT(std::fabs(std::remainder(turn - (guide->Bearing() - 90.0f), 360.0f)), 0.5f);
        // A ring behind is pointed to at a side.
        if (std::cos(y) * std::cos(p) < -0.2f) {
          EXPECT_LT(std::fabs(std::sin(guide->Bearing() * engine::math::kDegToRad)), 0.35f);
        }
      }
    }
    EXPECT_GT(onScreen, 0);
    EXPECT_GT(offScreen, onScreen);
  }
  EXPECT_TRUE(preview->activeSelf()) << "the ring after the shown one is previewed";
}

TEST_F(CheckpointGuideTest, NothingShowsWithoutAShownRing) {
  Step();
  EXPECT_EQ(guide->Target(), 0);
  ring->SetActive(false);  // as the course does when the last ring is taken
  Engine().FindFirst<LevelManger>()->currenCheckPoin = 2;
  Step();
  EXPECT_EQ(guide->Target(), -1);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_FALSE(preview->activeSelf());
}

// A ring high on the screen, just under the course read-out at the top
// centre: its marker (with the distance label above it) hangs below the ring
// instead of covering the read-out, its pointer turned up; a ring lower down
// keeps its marker on its top, pointing down.
TEST_F(CheckpointGuideTest, TheMarkerNeverCoversTheReadOutsItKeepsClearOf) {
  engine::GameObject* box = Create("CourseBack", &canvas->transform());
  auto* boxRt = box->AddComponent<engine::RectTransform>();
  boxRt->anchorMin = boxRt->anchorMax = {0.5f, 1};
  boxRt->anchoredPosition = {0, -128};
  boxRt->sizeDelta = {440, 100};
  engine::GameObject* pointer = UiChild("Pointer", &marker->transform());
  auto* pointerRt = pointer->GetComponent<engine::RectTransform>();
  pointerRt->anchorMin = pointerRt->anchorMax = {0.5f, 0.5f};
  pointerRt->anchoredPosition = {0, 30};
  pointerRt->sizeDelta = {60, 60};
  engine::GameObject* label = UiChild("Distance", &marker->transform());
  auto* labelRt = label->GetComponent<engine::RectTransform>();
  labelRt->anchorMin = labelRt->anchorMax = {0.5f, 0.5f};
  labelRt->anchoredPosition = {0, 74};
  labelRt->sizeDelta = {130, 40};
  guide->keepClearOf.push_back(engine::Ref<engine::GameObject>(box));
  guide->markerPointer = pointer;
  guide->ringRadius = 10;
  for (Vector2 screen : {Vector2{1280, 720}, Vector2{2340, 1080}, Vector2{1440, 1080}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    engine::UiSystem::Of(Engine()).SetScreenSize(screen);
    engine::UiRect boxRect;
    ASSERT_TRUE(engine::ui::ScreenBounds(*box, screen, boxRect));
    int below = 0, above = 0;
    // From the screen centre up to just under the top edge.
    for (float up = 0; up <= 150; up += 10) {
      SCOPED_TRACE(testing::Message() << "ring " << up << " m up");
      ring->transform().SetPosition(Vector3{0, up, 300});
      Step();
      if (!guide->TargetOnScreen()) continue;
      engine::UiRect m, l;
      ASSERT_TRUE(engine::ui::ScreenBounds(*marker, screen, m));
      ASSERT_TRUE(engine::ui::ScreenBounds(*label, screen, l));
      EXPECT_LE(std::max(m.max.y, l.max.y), boxRect.min.y + 0.5f) << "the marker covers the read-out";
      const float ringY = guide->ScreenPoint().y;
      // The pointer's own up: down the screen once turned to point up.
      const float pointerUp = (pointer->transform().LocalRotation() * Vector3{0, 1, 0}).y;
      if (guide->MarkerBelow()) {
        ++below;
        EXPECT_LT(l.max.y, ringY) << "the label hangs below the ring";
        EXPECT_NEAR(pointerUp, -1.0f, 1e-3f) << "the pointer points up";
      } else {
        ++above;
        EXPECT_GT(l.min.y, ringY) << "the label stands above the ring";
        EXPECT_NEAR(pointerUp, 1.0f, 1e-3f);
      }
    }
    EXPECT_GT(below, 0) << "some ring came under the read-out";
    EXPECT_GT(above, 0);
  }
}

}  // namespace

// A touch throttle lever stands at the right edge, where a ring to the
// right puts the arrow: wherever the ring is, the arrow (with its distance
// label) never covers the lever, stays on screen, and only leaves the edge
// line to get past it.
TEST_F(CheckpointGuideTest, TheArrowNeverCoversTheControlsItKeepsClearOf) {
  engine::GameObject* lever = Create("Throttle", &canvas->transform());
  auto* leverRt = lever->AddComponent<engine::RectTransform>();
  leverRt->anchorMin = {0.87f, 0.15f};
  leverRt->anchorMax = {0.94f, 0.85f};
  auto* headRt = head->GetComponent<engine::RectTransform>();
  headRt->anchorMin = headRt->anchorMax = {0.5f, 0.5f};
  headRt->sizeDelta = {70, 70};
  engine::GameObject* label = UiChild("Distance", &arrow->transform());
  auto* labelRt = label->GetComponent<engine::RectTransform>();
  labelRt->anchorMin = labelRt->anchorMax = {0.5f, 0.5f};
  labelRt->anchoredPosition = {0, -62};
  labelRt->sizeDelta = {130, 40};
  guide->arrowKeepsClearOf.push_back(engine::Ref<engine::GameObject>(lever));
  for (Vector2 screen : {Vector2{1280, 720}, Vector2{2340, 1080}, Vector2{1440, 1080}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    engine::UiSystem::Of(Engine()).SetScreenSize(screen);
    const Vector2 size = canvas->Size(screen);
    engine::UiRect leverRect;
    ASSERT_TRUE(engine::ui::ScreenBounds(*lever, screen, leverRect));
    int movedIn = 0;
    for (int yaw = 0; yaw < 360; yaw += 10) {
      for (int pitch = -40; pitch <= 40; pitch += 20) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw << " pitch " << pitch);
        const float y = yaw * engine::math::kDegToRad, p = pitch * engine::math::kDegToRad;
        ring->transform().SetPosition(Vector3{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)} * 300);
        Step();
        if (guide->TargetOnScreen()) continue;
        engine::UiRect h, l;
        ASSERT_TRUE(engine::ui::ScreenBounds(*head, screen, h));
        ASSERT_TRUE(engine::ui::ScreenBounds(*label, screen, l));
        for (const engine::UiRect& r : {h, l}) {
          const bool overlaps = r.min.x < leverRect.max.x && leverRect.min.x < r.max.x && r.min.y < leverRect.max.y &&
                                leverRect.min.y < r.max.y;
          EXPECT_FALSE(overlaps) << "the arrow covers the lever at " << r.min.x << "," << r.min.y;
        }
        const Vector2 at = At(arrow);
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.x, size.x);
        if (at.x < size.x - guide->edgeMargin - 0.5f && at.x > guide->edgeMargin + 0.5f &&
            std::fabs(at.y - guide->edgeMargin) > 0.5f && std::fabs(at.y - (size.y - guide->edgeMargin)) > 0.5f)
          ++movedIn;
      }
    }
    EXPECT_GT(movedIn, 0) << "no arrow had to get past the lever: the case proves nothing";
  }
}
