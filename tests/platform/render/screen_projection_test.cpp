// Where world points land on the screen: the guidance places its marker and
// edge arrow with this, so it must agree with the renderer's own matrices and
// point the right way for points the camera cannot see.
#include "platform/render/screen_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/render/camera_view.h"

namespace {

using engine::CameraView;
using engine::ProjectToScreen;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

CameraView ViewAt(Vector3 position, Quaternion rotation, Vector2 screen, float fov = 60.0f) {
  CameraView v;
  v.position = position;
  v.rotation = rotation;
  v.fieldOfView = fov;
  v.aspect = screen.x / screen.y;
  v.view = engine::Matrix4::View(position, rotation);
  v.projection = engine::Matrix4::Perspective(fov, v.aspect, v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
  return v;
}

TEST(ScreenProjection, PointsInFrontLandWhereTheRenderersMatricesPutThem) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(-300, 300), a(-180, 180);
  for (Vector2 screen : {Vector2{1920, 1080}, Vector2{2340, 1080}, Vector2{1080, 1920}}) {
    for (int i = 0; i < 200; ++i) {
      CameraView v =
          ViewAt({d(rng), d(rng) * 0.2f, d(rng)}, Quaternion::Euler(a(rng) * 0.3f, a(rng), a(rng) * 0.2f), screen);
      Vector3 world{d(rng), d(rng), d(rng)};
      engine::ScreenProjection p = ProjectToScreen(v, screen, world);
      float clip[4];
      v.viewProjection.TransformPoint4(world, clip);
      ASSERT_EQ(p.inFront, clip[3] > v.nearClip) << i;
      if (!p.inFront) continue;
      Vector2 expected{(clip[0] / clip[3] * 0.5f + 0.5f) * screen.x, (clip[1] / clip[3] * 0.5f + 0.5f) * screen.y};
      EXPECT_NEAR(p.position.x, expected.x, 0.02f * screen.x) << i;
      EXPECT_NEAR(p.position.y, expected.y, 0.02f * screen.y) << i;
      EXPECT_NEAR(p.depth, clip[3], 1e-2f * std::fabs(clip[3]) + 1e-3f);
      bool inside = std::fabs(clip[0] / clip[3]) <= 1 && std::fabs(clip[1] / clip[3]) <= 1;
      // Points right on the border may fall either way by rounding.
      if (std::fabs(std::fabs(clip[0] / clip[3]) - 1) > 0.01f && std::fabs(std::fabs(clip[1] / clip[3]) - 1) > 0.01f) {
        EXPECT_EQ(p.onScreen, inside) << i;
      }
    }
  }
}

TEST(ScreenProjection, PointsOutOfSightLieOffScreenInTheDirectionToTurn) {
  const Vector2 screen{1920, 1080};
  const Vector2 centre = screen * 0.5f;
  // The camera at the origin looks along +Z; X is right, Y up.
  const CameraView v = ViewAt({}, Quaternion::Identity(), screen);
  struct Case {
    const char* what;
    Vector3 world;
    bool inFront, onScreen;
    int sideX, sideY;  // sign of the offset from the centre (0: none)
  } cases[] = {
      {"dead ahead", {0, 0, 100}, true, true, 0, 0},
      {"ahead, a little right and up", {10, 5, 100}, true, true, 1, 1},
      {"ahead but far to the left", {-500, 0, 100}, true, false, -1, 0},
      {"ahead but far below", {0, -400, 100}, true, false, 0, -1},
      {"behind on the right", {50, 0, -100}, false, false, 1, 0},
      {"behind on the left and above", {-50, 30, -100}, false, false, -1, 1},
      {"straight behind", {0, 0, -100}, false, false, 0, -1},
      {"beside the eye on the right", {20, 0, 0}, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    engine::ScreenProjection p = ProjectToScreen(v, screen, c.world);
    EXPECT_EQ(p.inFront, c.inFront) << c.what;
    EXPECT_EQ(p.onScreen, c.onScreen) << c.what;
    Vector2 off = p.position - centre;
    auto sign = [](float x) { return std::fabs(x) < 1.0f ? 0 : (x > 0 ? 1 : -1); };
    EXPECT_EQ(sign(off.x), c.sideX) << c.what << " x " << off.x;
    EXPECT_EQ(sign(off.y), c.sideY) << c.what << " y " << off.y;
    if (!c.inFront) {
      EXPECT_TRUE(p.position.x < 0 || p.position.x > screen.x || p.position.y < 0 || p.position.y > screen.y)
          << c.what << ": a point behind is never given a place on the screen";
    }
  }
  // A turned camera: facing +X, a point on +X is dead ahead and one on +Z is to its left.
  const CameraView turned = ViewAt({}, Quaternion::Euler(0, 90, 0), screen);
  EXPECT_NEAR(ProjectToScreen(turned, screen, {100, 0, 0}).position.x, centre.x, 0.5f);
  EXPECT_LT(ProjectToScreen(turned, screen, {30, 0, 100}).position.x, centre.x);
}

}  // namespace
