// Graphic: the base of everything a canvas draws (images, texts).
//
// A graphic has a colour and, separately, a renderer opacity (1 at
// creation) that belongs to its renderer rather than to its colour: fades
// animate the opacity and leave the authored colour alone. The opacity drawn
// is color.a × renderer opacity × the alphas of the canvas groups above.
//
// CrossFadeAlpha animates the renderer opacity linearly from its current
// value to `target` over `duration` seconds of scaled time (real time with
// `ignoreTimeScale`), so a scaled fade stands still while the time scale is
// 0. A new cross-fade replaces the running one. The fade runs as a routine
// of the graphic: it ends when the object is deactivated. On an inactive
// object, or with a duration of 0 or less, the target is applied at once.
//
// With raycastTarget on, an enabled graphic on an active object catches
// pointer rays over its rectangle (see UiSystem).
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  float rendererAlpha() const { return rendererAlpha_; }
  void SetRendererAlpha(float alpha);
  void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale = false);
  bool IsCrossFading() const { return fade_.IsRunning(); }

  // The opacity the graphic is drawn with; 0 when disabled or inactive.
  float DrawnAlpha() const;

  static void Reflect(TypeBuilder<Graphic>& t);

 private:
  Routine CrossFade(float from, float to, float duration, bool realtime);

  float rendererAlpha_ = 1.0f;
  RoutineHandle fade_;
};

}  // namespace engine
