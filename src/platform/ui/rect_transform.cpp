#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"

namespace engine {

namespace {
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

UiRect RectTransform::LocalRect(const UiRect& parent) const {
  Vector2 ps = parent.Size();
  Vector2 size{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  Vector2 min{-pivot.x * size.x, -pivot.y * size.y};
  return {min, min + size};
}

Vector2 RectTransform::PivotInParent(const UiRect& parent) const {
  Vector2 ps = parent.Size();
  Vector2 boxMin = parent.min + Vector2{ps.x * anchorMin.x, ps.y * anchorMin.y};
  Vector2 boxMax = parent.min + Vector2{ps.x * anchorMax.x, ps.y * anchorMax.y};
  // The reference point is where the pivot falls in the anchor box (without sizeDelta).
  Vector2 ref = LerpV(boxMin, boxMax, pivot);
  // sizeDelta grows the rectangle around the pivot, so the reference point stays put.
  return ref + anchoredPosition;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace ui {

namespace {

// The chain from the outermost canvas down to `go`.
bool Chain(const GameObject& go, std::vector<const GameObject*>& out, const Canvas*& canvas) {
  canvas = nullptr;
  std::size_t rootIndex = 0;
  for (const Transform* t = &go.transform(); t; t = t->Parent()) {
    out.push_back(&t->gameObject());
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
      canvas = c;
      rootIndex = out.size();
    }
  }
  if (!canvas) return false;
  out.resize(rootIndex);
  return true;
}

struct Step {
  Vector2 pivot;
  float scaleX, scaleY;
  float angle;  // radians, counter-clockwise
};

// Walks from the canvas down, calling `node(step)` for each RectTransform on
// the way and tracking `rect`, the current object's own-space rectangle.
template <typename Node>
bool Walk(const GameObject& go, Vector2 screenSize, float& scale, UiRect& rect, Node node) {
  // Reused: UI look-ups run many times a frame on the main thread, and no
  // walk starts another while it runs.
  static thread_local std::vector<const GameObject*> chain;
  chain.clear();
  const Canvas* canvas = nullptr;
  if (!Chain(go, chain, canvas)) return false;
  scale = canvas->ScaleFactor(screenSize);
  rect = {{0, 0}, canvas->Size(screenSize)};
  // chain: go ... canvas object; walk from the canvas object's children down.
  for (std::size_t i = chain.size() - 1; i-- > 0;) {
    const GameObject* o = chain[i];
    const RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;  // fills the parent: same space, same rectangle
    Vector3 s = o->transform().LocalScale();
    float angle = o->transform().LocalEulerAngles().z * math::kDegToRad;
    node(Step{rt->PivotInParent(rect), s.x, s.y, angle});
    rect = rt->LocalRect(rect);
  }
  return true;
}

}  // namespace

bool ScreenToLocal(const GameObject& go, Vector2 screenPoint, Vector2 screenSize, Vector2& local, UiRect& rect) {
  float scale = 1.0f;
  Vector2 p;
  bool first = true;
  bool ok = Walk(go, screenSize, scale, rect, [&](const Step& s) {
    if (first) {
      p = screenPoint / scale;
      first = false;
    }
    Vector2 d = p - s.pivot;
    float c = std::cos(-s.angle), n = std::sin(-s.angle);
    Vector2 r{d.x * c - d.y * n, d.x * n + d.y * c};
    p = {s.scaleX != 0 ? r.x / s.scaleX : INFINITY, s.scaleY != 0 ? r.y / s.scaleY : INFINITY};
  });
  if (!ok) return false;
  if (first) p = screenPoint / scale;
  local = p;
  return true;
}

namespace {

// The chain above `go` as an affine map from its own space to the canvas:
// canvas = origin + ax × local.x + ay × local.y; `scale` turns canvas units
// into screen pixels.
struct CanvasMap {
  Vector2 origin{};
  Vector2 ax{1, 0}, ay{0, 1};
  float scale = 1.0f;
  UiRect rect;
  Vector2 ToScreen(Vector2 local) const { return (origin + ax * local.x + ay * local.y) * scale; }
};

bool MapOf(const GameObject& go, Vector2 screenSize, CanvasMap& m) {
  return Walk(go, screenSize, m.scale, m.rect, [&](const Step& s) {
    Vector2 o = m.origin + m.ax * s.pivot.x + m.ay * s.pivot.y;
    float c = std::cos(s.angle), n = std::sin(s.angle);
    Vector2 nx = (m.ax * c + m.ay * n) * s.scaleX;
    Vector2 ny = (m.ax * -n + m.ay * c) * s.scaleY;
    m.origin = o;
    m.ax = nx;
    m.ay = ny;
  });
}

}  // namespace

bool ScreenCenter(const GameObject& go, Vector2 screenSize, Vector2& out) {
  CanvasMap m;
  if (!MapOf(go, screenSize, m)) return false;
  out = m.ToScreen(m.rect.Center());
  return true;
}

bool ScreenBounds(const GameObject& go, Vector2 screenSize, UiRect& out) {
  CanvasMap m;
  if (!MapOf(go, screenSize, m)) return false;
  const Vector2 corners[] = {m.rect.min, m.rect.max, {m.rect.min.x, m.rect.max.y}, {m.rect.max.x, m.rect.min.y}};
  out = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (Vector2 corner : corners) {
    Vector2 p = m.ToScreen(corner);
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
  }
  return true;
}

}  // namespace ui

}  // namespace engine
