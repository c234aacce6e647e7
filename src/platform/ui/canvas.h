// Canvas: the root of a UI tree. Its enable switch shows or hides everything
// drawn below it (and takes it out of pointer routing). Canvases are drawn
// and hit in sortOrder: a higher order lies on top.
//
// Layout units are those of the reference resolution: on a screen of another
// size the canvas scales by the factor ScaleFactor() gives, blending between
// matching the width (matchWidthOrHeight 0) and the height (1)
// logarithmically, so a square screen halfway between the two scales alike
// on both axes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Canvas final : public Behaviour {
 public:
  int sortOrder = 0;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit on a screen of `screen` pixels.
  float ScaleFactor(Vector2 screen) const;
  // The canvas's own rectangle, in canvas units, for that screen.
  Vector2 Size(Vector2 screen) const;

  // True when every canvas on `go` and above it is enabled, i.e. the object's
  // graphics are shown. False when there is no canvas at all.
  static bool Shows(const GameObject& go);
  // The outermost canvas above `go` (or on it), nullptr when none.
  static Canvas* RootOf(const GameObject& go);

  static void Reflect(TypeBuilder<Canvas>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
