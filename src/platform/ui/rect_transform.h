// RectTransform: the layout of a UI object inside its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle) place a reference box;
// sizeDelta is added to the box's size and anchoredPosition moves the pivot
// away from its reference point. The pivot (a fraction of the object's own
// rectangle) is the point the object's Transform scale (x, y) and rotation
// (about z, counter-clockwise for positive angles) turn around. Units are
// canvas units, y up, origin at the canvas's bottom-left corner.
//
// A UI object without a RectTransform fills its parent's rectangle exactly.
// The canvas's rectangle is its Size() for the current screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {

template <typename T>
class TypeBuilder;

struct UiRect {
  Vector2 min;
  Vector2 max;
  Vector2 Size() const { return max - min; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};

  // This object's rectangle in its own space (the pivot at the origin),
  // inside a parent whose own-space rectangle is `parent`.
  UiRect LocalRect(const UiRect& parent) const;
  // Where this object's pivot lies in the parent's own space.
  Vector2 PivotInParent(const UiRect& parent) const;

  static void Reflect(TypeBuilder<RectTransform>& t);
};

// Layout queries on UI objects (objects below a canvas).
namespace ui {

// Converts a screen point into `go`'s own space and gives its rectangle
// there. False when `go` is below no canvas.
bool ScreenToLocal(const GameObject& go, Vector2 screenPoint, Vector2 screenSize, Vector2& local, UiRect& rect);
// The screen position of the centre of `go`'s rectangle, through every
// anchor, pivot, scale and rotation above it. False when below no canvas.
bool ScreenCenter(const GameObject& go, Vector2 screenSize, Vector2& out);
// The screen-aligned box (pixels) around `go`'s rectangle as drawn, through
// every anchor, pivot, scale and rotation above it. False when below no canvas.
bool ScreenBounds(const GameObject& go, Vector2 screenSize, UiRect& out);

}  // namespace ui

}  // namespace engine
