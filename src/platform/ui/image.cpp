/*
 * Works out which part of a rectangle an image shows, the sizes of its skin, and how its settings
 * are read and written. FillPolygon returns the whole rectangle for a Simple image and otherwise
 * goes through FillRegion, which cuts straight fills itself and leaves partial radial ones to
 * Radial. Corners run counter-clockwise with y pointing up, whichever way the fill sweeps.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

// A NaN or infinite amount is ignored and the previous fill stays.
void Image::SetFillAmount(float amount) {
  if (std::isfinite(amount)) fillAmount_ = math::Clamp01(amount);
}

void Image::FillPolygon(const UiRect& rect, std::vector<Vector2>& out) const {
  if (type == ImageType::Simple) {
    out.assign({rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}});
    return;
  }
  FillRegion(rect, fillMethod, fillOrigin, fillClockwise, fillAmount_, out);
}

namespace {

// Where the ray from the centre at `angle` leaves the rectangle.
Vector2 Boundary(const UiRect& r, float angle) {
  Vector2 c = r.Center();
  Vector2 h = r.Size() * 0.5f;
  float dx = std::cos(angle), dy = std::sin(angle);
  // An axis the ray barely moves along gets an infinite distance, so the other side decides. At
  // angle 0 in a 200 by 100 rectangle, tx is 100, ty is infinite and the ray leaves 100 to the
  // right of the centre.
  float tx = std::fabs(dx) > 1e-6f ? h.x / std::fabs(dx) : INFINITY;
  float ty = std::fabs(dy) > 1e-6f ? h.y / std::fabs(dy) : INFINITY;
  float t = std::fmin(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

// Builds a fan: the centre, the point where the sweep starts, the corners it passes, and the point
// where it ends.
void Radial(const UiRect& r, int origin, bool clockwise, float amount, std::vector<Vector2>& out) {
  static constexpr float kStart[4] = {-math::kPi / 2, 0.0f, math::kPi / 2, math::kPi};
  const float start = kStart[math::Clamp(origin, 0, 3)];
  const float sweep = amount * 2.0f * math::kPi;
  const float dir = clockwise ? -1.0f : 1.0f;
  Vector2 c = r.Center();
  Vector2 h = r.Size() * 0.5f;
  // Corner angles, counter-clockwise from the positive x axis.
  const float corner = std::atan2(h.y, h.x);
  const float corners[4] = {corner, math::kPi - corner, math::kPi + corner, 2 * math::kPi - corner};
  // The corners the sweep passes, ordered by how far along the sweep they lie.
  float offs[4];
  for (int i = 0; i < 4; ++i) {
    float d = dir > 0 ? corners[i] - start : start - corners[i];
    // fmod keeps the sign of its input, so a turn is added and reduced again to land in [0, 2π).
    // In a square, counter-clockwise from the bottom (-90°), the corners at 45°, 135°, 225° and
    // 315° get offsets 135°, 225°, 315° and 45°; a quarter fill passes just the last, the bottom
    // right.
    offs[i] = std::fmod(std::fmod(d, 2 * math::kPi) + 2 * math::kPi, 2 * math::kPi);
  }
  int order[4] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (offs[order[j]] < offs[order[i]]) std::swap(order[i], order[j]);
  std::vector<Vector2> arc;
  arc.push_back(Boundary(r, start));
  for (int idx : order) {
    // Strict bounds: a corner exactly at the sweep's end is already supplied by the closing
    // Boundary point.
    if (offs[idx] > 0 && offs[idx] < sweep)
      arc.push_back({c.x + (idx == 0 || idx == 3 ? h.x : -h.x), c.y + (idx < 2 ? h.y : -h.y)});
  }
  arc.push_back(Boundary(r, start + dir * sweep));
  out.clear();
  out.push_back(c);
  // A clockwise sweep collected its points clockwise, so they are reversed to keep the polygon
  // counter-clockwise.
  if (clockwise) {
    for (auto it = arc.rbegin(); it != arc.rend(); ++it) out.push_back(*it);
  } else {
    out.insert(out.end(), arc.begin(), arc.end());
  }
}

}  // namespace

void FillRegion(const UiRect& r, FillMethod method, int origin, bool clockwise, float amount,
                std::vector<Vector2>& out) {
  out.clear();
  amount = math::Clamp01(amount);
  if (amount <= 0.0f) return;
  UiRect s = r;
  Vector2 size = r.Size();
  switch (method) {
    case FillMethod::Horizontal:
      // Any origin other than 1 grows from the minimum edge. With x from 0 to 200 and amount 0.25,
      // origin 1 shows 150 to 200 and the others 0 to 50.
      if (origin == 1)
        s.min.x = r.max.x - size.x * amount;
      else
        s.max.x = r.min.x + size.x * amount;
      break;
    case FillMethod::Vertical:
      if (origin == 1)
        s.min.y = r.max.y - size.y * amount;
      else
        s.max.y = r.min.y + size.y * amount;
      break;
    case FillMethod::Radial360:
      // A full turn would start and end the fan at the same point, so the plain rectangle is used
      // instead.
      if (amount >= 1.0f) break;
      Radial(r, origin, clockwise, amount, out);
      return;
  }
  out.assign({s.min, {s.max.x, s.min.y}, s.max, {s.min.x, s.max.y}});
}

// Returns an empty string on success; on an error text `out` keeps its old value.
std::string FieldCodec<ImageType>::Read(const Value& v, ImageType& out, ReadContext&) {
  if (v.IsString() && v.AsString() == "Simple")
    out = ImageType::Simple;
  else if (v.IsString() && v.AsString() == "Filled")
    out = ImageType::Filled;
  else
    return "expected \"Simple\" or \"Filled\", got " + v.ToJson();
  return {};
}
Value FieldCodec<ImageType>::Write(const ImageType& t) {
  return Value(t == ImageType::Filled ? "Filled" : "Simple");
}

// A value that is not a string matches no name and ends in the same error as an unknown one.
std::string FieldCodec<FillMethod>::Read(const Value& v, FillMethod& out, ReadContext&) {
  const std::string s = v.IsString() ? v.AsString() : std::string();
  if (s == "Horizontal")
    out = FillMethod::Horizontal;
  else if (s == "Vertical")
    out = FillMethod::Vertical;
  else if (s == "Radial360")
    out = FillMethod::Radial360;
  else
    return "expected \"Horizontal\", \"Vertical\" or \"Radial360\", got " + v.ToJson();
  return {};
}
Value FieldCodec<FillMethod>::Write(const FillMethod& m) {
  return Value(m == FillMethod::Radial360 ? "Radial360" : m == FillMethod::Vertical ? "Vertical" : "Horizontal");
}

float Image::SkinnedCorner(Vector2 size, bool onButton) const {
  if (cornerRadius >= 0) return cornerRadius;
  // A 200 by 80 button gets 0.3 × 80 = 24; from a shorter side of 120 the cap of 36 holds.
  return onButton ? std::min(0.3f * std::min(size.x, size.y), 36.0f) : 0.0f;
}

float Image::SkinnedShadow(Vector2 size, bool onButton) const {
  if (shadowSize >= 0) return shadowSize;
  // The cap of 10 is reached at a shorter side of 125.
  return onButton ? std::min(0.08f * std::min(size.x, size.y), 10.0f) : 0.0f;
}

UiRect Image::IconRect(const UiRect& rect) const {
  Vector2 size = rect.Size();
  float side = std::min(size.x, size.y);
  // The slack is zero when the rectangle is no wider than tall, so iconAlign then has no effect.
  // For 200 by 80, alignment 0.5 starts the square 60 from the left. iconSize is not applied here.
  float x = rect.min.x + (size.x - side) * std::clamp(iconAlign, 0.0f, 1.0f);
  float y = rect.min.y + (size.y - side) * 0.5f;
  return {{x, y}, {x + side, y + side}};
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Inherit<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("type", &Image::type);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("cornerRadius", &Image::cornerRadius);
  t.Field("shadowSize", &Image::shadowSize);
  t.Field("icon", &Image::icon);
  t.Field("iconColor", &Image::iconColor);
  t.Field("iconSize", &Image::iconSize);
  t.Field("iconAlign", &Image::iconAlign);
  // Goes through the setter, so values read from a scene are clamped too.
  t.Property<float>(
      "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
}

}  // namespace engine
