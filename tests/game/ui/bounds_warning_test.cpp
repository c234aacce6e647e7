// The "Turn back" warning: the plane's margin to the edge of the level's
// bound volumes, which face it crosses, the ceiling's shorter warning
// distance, and the floor under the sea that is no edge.
#include "ui/bounds_warning.h"

#include <gtest/gtest.h>

#include "game_flow/level_brounds_tracker.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;

class BoundsWarningTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    plane = Create("Plane");
    plane->AddComponent<Volant::LevelBroundsTracker>()->levelBoundsTag = "LevelBounds";
    warningText = Create("TurnBack");
    warningText->SetActive(false);
    edge = Create("Edge");
    Create("Wall", &edge->transform())->AddComponent<engine::MeshRenderer>()->mesh = "quad";
    edge->SetActive(false);
    warning = Create("Hud")->AddComponent<Volant::BoundsWarning>();
    warning->warning = warningText;
    warning->edge = edge;
    warning->warnDistance = 50;
  }
  // A trigger box of `size` centred at `at`, turned by `yaw` degrees.
  void Box(Vector3 at, Vector3 size, float yaw = 0, const char* tag = "LevelBounds") {
    engine::GameObject* go = Create("Bounds");
    go->SetTag(tag);
    go->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
  }
  void PlaneAt(Vector3 p) {
    plane->transform().SetPosition(p);
    Step();
  }

  engine::GameObject* plane = nullptr;
  engine::GameObject* warningText = nullptr;
  engine::GameObject* edge = nullptr;
  Volant::BoundsWarning* warning = nullptr;
};

TEST_F(BoundsWarningTest, WarnsNearEveryEdgeButTheFloorAndStandsTheWallOnTheFaceAhead) {
  // x from -200 to 200, y from -50 to 150 (the floor under the sea), z from -300 to 300.
  Box({0, 50, 0}, {400, 200, 600});
  Box({0, 50, 0}, {4000, 2000, 6000}, 0, "Untagged");  // not a bound volume
  struct Case {
    const char* what;
    Vector3 plane;
    bool shown;
    float margin;
    Vector3 wall;     // where the wall stands (when shown)
    Vector3 outward;  // its facing: the plane looks at it along this
  } cases[] = {
      {"well inside", {0, 60, 0}, false, 90, {}, {}},
      {"near the right side", {170, 60, 0}, true, 30, {200, 60, 0}, {1, 0, 0}},
      {"near the far end", {20, 60, -280}, true, 20, {20, 60, -300}, {0, 0, -1}},
      {"near the ceiling", {0, 130, 0}, true, 20, {0, 150, 0}, {0, 1, 0}},
      {"low over the sea: the floor is no edge", {0, -30, 0}, false, 200, {}, {}},
      {"the ceiling warns later than the sides", {0, 105, 0}, false, 45, {}, {}},
      {"already outside", {230, 60, 0}, true, -30, {200, 60, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaneAt(c.plane);
    EXPECT_EQ(warning->Shown(), c.shown);
    EXPECT_EQ(warningText->activeSelf(), c.shown);
    EXPECT_EQ(edge->activeSelf(), c.shown);
    EXPECT_NEAR(warning->Margin(), c.margin, 0.01f);
    if (!c.shown) continue;
    const Vector3 at = edge->transform().Position();
    EXPECT_NEAR(at.x, c.wall.x, 0.01f);
    EXPECT_NEAR(at.y, c.wall.y, 0.01f);
    EXPECT_NEAR(at.z, c.wall.z, 0.01f);
    // The quad faces its local -Z, so its +Z points out of the area.
    const Vector3 f = edge->transform().Forward();
    EXPECT_NEAR(f.x, c.outward.x, 1e-3f);
    EXPECT_NEAR(f.y, c.outward.y, 1e-3f);
    EXPECT_NEAR(f.z, c.outward.z, 1e-3f);
  }
  // Closer to the face, a stronger wall.
  PlaneAt({160, 60, 0});
  const float far = edge->GetComponentInChildren<engine::MeshRenderer>()->color.a;
  PlaneAt({195, 60, 0});
  EXPECT_GT(edge->GetComponentInChildren<engine::MeshRenderer>()->color.a, far + 0.1f);
}

TEST_F(BoundsWarningTest, OverlappingVolumesCountAsOneAreaAndTurnedOnesByTheirOwnAxes) {
  Box({0, 50, 0}, {400, 200, 600});
  Box({300, 50, 0}, {300, 200, 600});  // reaches from x = 150 to 450
  // 10 m from the first box's side, but 40 m inside the second one.
  PlaneAt({190, 60, 0});
  EXPECT_NEAR(warning->Margin(), 40, 0.01f);
  warning->warnDistance = 30;
  PlaneAt({190, 60, 0});
  EXPECT_FALSE(warning->Shown());

  // A box turned a quarter: its 600 m length now runs along x.
  Box({0, 50, 2000}, {400, 200, 600}, 90);
  RunFor(1.1);  // the volumes are looked up again each second
  PlaneAt({280, 60, 2000});
  EXPECT_NEAR(warning->Margin(), 20, 0.01f);
  EXPECT_TRUE(warning->Shown());
}

TEST_F(BoundsWarningTest, WithoutBoundVolumesNothingIsShown) {
  PlaneAt({0, 0, 0});
  EXPECT_FALSE(warning->Shown());
  EXPECT_FALSE(warningText->activeSelf());
}

}  // namespace
