// The drawn icons and the skin's rounded rectangles: shapes the UI pass
// fills as triangle fans, so a wrong winding or a point outside the box
// shows on screen as a hole or a smear.
#include "platform/render/ui_icons.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/screen_density.h"

namespace {

using engine::Vector2;
namespace icons = engine::icons;

float SignedArea(Vector2 a, Vector2 b, Vector2 c) {
  return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

TEST(UiIconsTest, EveryIconIsCounterClockwiseInsideItsBoxAndCoversPartOfIt) {
  for (std::string_view name : icons::Names()) {
    std::vector<Vector2> tris;
    ASSERT_TRUE(icons::Triangles(name, tris)) << name;
    ASSERT_FALSE(tris.empty()) << name;
    ASSERT_EQ(tris.size() % 3, 0u) << name;
    float area = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
      float a = SignedArea(tris[i], tris[i + 1], tris[i + 2]);
      EXPECT_GE(a, 0.0f) << name << " triangle " << i / 3 << " winds clockwise";
      area += a;
      for (std::size_t k = i; k < i + 3; ++k) {
        EXPECT_LE(std::abs(tris[k].x), 1.0f) << name;
        EXPECT_LE(std::abs(tris[k].y), 1.0f) << name;
      }
    }
    // Visible, yet an icon rather than a filled square (the box's area is 4).
    EXPECT_GT(area, 0.3f) << name;
    EXPECT_LT(area, 3.0f) << name;
  }
}

TEST(UiIconsTest, TheArrowsMirrorEachOtherAndAnUnknownNameDrawsNothing) {
  std::vector<Vector2> left, right, none;
  ASSERT_TRUE(icons::Triangles("arrow-left", left));
  ASSERT_TRUE(icons::Triangles("arrow-right", right));
  auto meanX = [](const std::vector<Vector2>& p) {
    float s = 0;
    for (Vector2 v : p) s += v.x;
    return s / static_cast<float>(p.size());
  };
  EXPECT_LT(meanX(left), -0.05f) << "the left arrow's point is on the left";
  EXPECT_NEAR(meanX(left), -meanX(right), 1e-4f);
  EXPECT_FALSE(icons::Triangles("no-such-icon", none));
  EXPECT_TRUE(none.empty());
}

TEST(UiIconsTest, RoundedRectanglesStayInsideTheirRectAndClampTheRadius) {
  struct Case {
    Vector2 min, max;
    float radius;
    std::size_t points;
  } cases[] = {
      {{0, 0}, {100, 40}, 10, 4 * 5},   // four corner arcs of 4 segments
      {{0, 0}, {100, 40}, 500, 4 * 5},  // clamped to half the short side: a pill
      {{0, 0}, {100, 40}, 0, 4},        // square
  };
  for (const Case& c : cases) {
    std::vector<Vector2> p;
    icons::RoundedRect(c.min, c.max, c.radius, 4, p);
    ASSERT_EQ(p.size(), c.points) << c.radius;
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_GE(p[i].x, c.min.x - 1e-3f);
      EXPECT_LE(p[i].x, c.max.x + 1e-3f);
      EXPECT_GE(p[i].y, c.min.y - 1e-3f);
      EXPECT_LE(p[i].y, c.max.y + 1e-3f);
      const Vector2 a = p[i], b = p[(i + 1) % p.size()];
      area += 0.5f * (a.x * b.y - b.x * a.y);
    }
    EXPECT_GT(area, 0.0f) << "counter-clockwise";
    EXPECT_LE(area, 100.0f * 40.0f + 1e-2f);
    if (c.radius == 500) {
      EXPECT_NEAR(area, 60.0f * 40.0f + 3.14159f * 20 * 20, 40.0f) << "a pill";
    }
  }
}

TEST(ScreenDensityTest, TheDpiOverrideTakesOnlyAPlausibleNumber) {
  struct Case {
    const char* text;
    float dpi;
  } cases[] = {{"400", 400}, {"96.5", 96.5f}, {"", 0}, {"49", 0}, {"1001", 0}, {"400dpi", 0}, {"nan", 0}, {"abc", 0}};
  for (const Case& c : cases) EXPECT_EQ(engine::DpiOverride(c.text), c.dpi) << c.text;
}

}  // namespace
