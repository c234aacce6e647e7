/*
 * Builds UI icons and rounded boxes as plain 2D points, without textures. Triangles composes an
 * icon from bars, arcs and quads that end up in Tri, giving a flat list with three points per
 * triangle. RoundedRect instead gives an outline, one point after another around the shape, so its
 * output cannot be read as a triangle list.
 */
#include "platform/render/ui_icons.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace engine::icons {
namespace {

using Points = std::vector<Vector2>;

void Tri(Points& out, Vector2 a, Vector2 b, Vector2 c) {
  // Counter-clockwise whatever order the caller gave.
  float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // A negative cross product means clockwise; swapping two corners reverses it. Mirrored shapes
  // can therefore pass their corners in either order.
  if (cross < 0) std::swap(b, c);
  out.insert(out.end(), {a, b, c});
}

// Corners must run in order around a convex shape, as it is split along the a-c diagonal.
void Quad(Points& out, Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  Tri(out, a, b, c);
  Tri(out, a, c, d);
}

void Rect(Points& out, Vector2 min, Vector2 max) {
  Quad(out, min, {max.x, min.y}, max, {min.x, max.y});
}

// A bar of `width` from a to b.
void Bar(Points& out, Vector2 a, Vector2 b, float width) {
  Vector2 d = (b - a).Normalized();
  // The direction turned a quarter and scaled to half the width, so the bar extends equally to
  // both sides of the line a-b.
  Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
  Quad(out, a - n, b - n, b + n, a + n);
}

// A thick arc about `c` from angle a0 to a1 (radians).
void Arc(Points& out, Vector2 c, float radius, float width, float a0, float a1, int steps) {
  float r0 = radius - width * 0.5f, r1 = radius + width * 0.5f;
  for (int i = 0; i < steps; ++i) {
    // Each angle is computed from the step index rather than accumulated, so neighbouring pieces
    // share an edge and the last ends at a1.
    float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
    Vector2 u0{std::cos(t0), std::sin(t0)}, u1{std::cos(t1), std::sin(t1)};
    Quad(out, c + u0 * r0, c + u1 * r0, c + u1 * r1, c + u0 * r1);
  }
}

// A direction of 1 points left and -1 mirrors it to the right. The knuckle's inner radius is 0 and
// its outer radius 0.17, half the bars' width, so it is a full disc that fills the notch where
// they meet.
void Chevron(Points& out, float direction) {
  float d = direction;
  Bar(out, {0.35f * d, 0.7f}, {-0.35f * d, 0.0f}, 0.34f);
  Bar(out, {-0.35f * d, 0.0f}, {0.35f * d, -0.7f}, 0.34f);
  // A round knuckle at the point.
  Arc(out, {-0.35f * d, 0.0f}, 0.085f, 0.17f, 0, 2 * math::kPi, 8);
}

void Speaker(Points& out) {
  Rect(out, {-0.8f, -0.28f}, {-0.42f, 0.28f});
  Quad(out, {-0.42f, -0.28f}, {0.05f, -0.68f}, {0.05f, 0.68f}, {-0.42f, 0.28f});
}

}  // namespace

// These are the names Triangles accepts; a new icon has to be added in both places.
const std::vector<std::string_view>& Names() {
  static const std::vector<std::string_view> names = {"pause",    "play",  "sound-on",    "sound-off",
                                                      "settings", "back",  "arrow-left",  "arrow-right",
                                                      "close",    "retry", "rotate-phone"};
  return names;
}

// Appends to `out` without clearing it; an unknown name returns false and adds nothing.
bool Triangles(std::string_view name, std::vector<Vector2>& out) {
  const float pi = math::kPi;
  if (name == "pause") {
    Rect(out, {-0.55f, -0.7f}, {-0.15f, 0.7f});
    Rect(out, {0.15f, -0.7f}, {0.55f, 0.7f});
  } else if (name == "play") {
    Tri(out, {-0.45f, -0.75f}, {0.75f, 0.0f}, {-0.45f, 0.75f});
  } else if (name == "sound-on") {
    Speaker(out);
    // Two sound waves opening to the right, each about 52 degrees above and below the axis.
    Arc(out, {0.05f, 0}, 0.38f, 0.14f, -0.9f, 0.9f, 8);
    Arc(out, {0.05f, 0}, 0.7f, 0.14f, -0.9f, 0.9f, 10);
  } else if (name == "sound-off") {
    Speaker(out);
    Bar(out, {0.3f, -0.35f}, {0.85f, 0.35f}, 0.16f);
    Bar(out, {0.3f, 0.35f}, {0.85f, -0.35f}, 0.16f);
  } else if (name == "settings") {
    // A gear: a ring with eight teeth.
    Arc(out, {0, 0}, 0.45f, 0.3f, 0, 2 * pi, 24);
    for (int k = 0; k < 8; ++k) {
      float a = 2 * pi * static_cast<float>(k) / 8;
      // u points outward along the tooth and v across it. Teeth start at 0.55, inside the ring's
      // outer radius of 0.6, so no gap shows between them.
      Vector2 u{std::cos(a), std::sin(a)}, v{-u.y, u.x};
      Quad(out, u * 0.55f - v * 0.14f, u * 0.85f - v * 0.11f, u * 0.85f + v * 0.11f, u * 0.55f + v * 0.14f);
    }
  } else if (name == "back") {
    // The shaft ends inside the arrowhead, which is wider than the shaft there and hides its
    // square end.
    Bar(out, {-0.55f, 0}, {0.75f, 0}, 0.3f);
    Tri(out, {-0.85f, 0}, {-0.2f, 0.6f}, {-0.2f, -0.6f});
  } else if (name == "arrow-left") {
    Chevron(out, 1);
  } else if (name == "arrow-right") {
    Chevron(out, -1);
  } else if (name == "close") {
    Bar(out, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.3f);
    Bar(out, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.3f);
  } else if (name == "retry") {
    // Leaves a gap of 0.9 radians on the right, with the arrowhead placed at the arc's start.
    Arc(out, {0, 0}, 0.55f, 0.24f, 0.6f, 2 * pi - 0.3f, 20);
    // Repeats the arc's start angle and radius, so these numbers must change together with the
    // arc's.
    Vector2 tip{std::cos(0.6f) * 0.55f, std::sin(0.6f) * 0.55f};
    Tri(out, tip + Vector2{-0.35f, 0.05f}, tip + Vector2{0.3f, 0.1f}, tip + Vector2{0.05f, -0.45f});
  } else if (name == "rotate-phone") {
    // A phone lying on its side (an outline) under a turning arrow.
    Rect(out, {-0.8f, -0.75f}, {0.8f, -0.67f});
    Rect(out, {-0.8f, -0.15f}, {0.8f, -0.07f});
    Rect(out, {-0.8f, -0.67f}, {-0.72f, -0.15f});
    Rect(out, {0.72f, -0.67f}, {0.8f, -0.15f});
    Arc(out, {0.0f, 0.05f}, 0.6f, 0.12f, 0.5f, 2.6f, 12);
    // The arrowhead sits at the arc's start angle of 0.5, with the arc centre's height of 0.05
    // added.
    Vector2 tip{std::cos(0.5f) * 0.6f, 0.05f + std::sin(0.5f) * 0.6f};
    Tri(out, tip + Vector2{-0.2f, 0.08f}, tip + Vector2{0.2f, 0.08f}, tip + Vector2{0.02f, -0.22f});
  } else {
    return false;
  }
  return true;
}

void RoundedRect(Vector2 min, Vector2 max, float radius, int segmentsPerCorner, std::vector<Vector2>& out) {
  // Limits the radius to half the shorter side, so corners cannot overlap: a 100 x 20 box asked
  // for 30 gets 10. `max` must not lie below `min`, as std::clamp needs ordered bounds.
  float r = std::clamp(radius, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
  if (r <= 0 || segmentsPerCorner < 1) {
    // A square-cornered box is just its four corners, in the same counter-clockwise order as the
    // rounded outline.
    out.insert(out.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
    return;
  }
  const Vector2 centres[4] = {
      {min.x + r, min.y + r}, {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}};
  for (int c = 0; c < 4; ++c) {
    // Corner 0, at the lower left, sweeps from pi to 1.5 pi, and each next corner starts where the
    // last one's angle ended.
    float start = math::kPi + 0.5f * math::kPi * static_cast<float>(c);
    // Both ends of the quarter are included, so the straight sides arise between one corner's last
    // point and the next one's first; 4 segments give 20 points in total.
    for (int i = 0; i <= segmentsPerCorner; ++i) {
      float a = start + 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(segmentsPerCorner);
      out.push_back(centres[c] + Vector2{std::cos(a), std::sin(a)} * r);
    }
  }
}

}  // namespace engine::icons
