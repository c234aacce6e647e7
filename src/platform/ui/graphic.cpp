/*
 * Keeps a renderer opacity apart from the colour and fades it over time with a routine. DrawnAlpha
 * multiplies it with the colour's alpha and the groups' alpha, so a fade shows without a change to
 * `color`.
 */
#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas_group.h"

namespace engine {

void Graphic::SetRendererAlpha(float alpha) {
  if (std::isfinite(alpha)) rendererAlpha_ = alpha;
}

void Graphic::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
  // The old fade must stop first, or two routines would write rendererAlpha_ in the same frame.
  StopRoutine(fade_);
  fade_ = {};
  if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
    SetRendererAlpha(target);
    return;
  }
  fade_ = StartRoutine(CrossFade(rendererAlpha_, target, duration, ignoreTimeScale));
}

Routine Graphic::CrossFade(float from, float to, float duration, bool realtime) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await NextFrame();
    const Time& t = engine().time();
    elapsed += realtime ? t.UnscaledDeltaTime() : t.DeltaTime();
    // A fade from 1 to 0 over 2 s stands at 0.75 after 0.5 s.
    rendererAlpha_ = math::Lerp(from, to, elapsed / duration);
  }
  // Frame steps rarely add up to the exact duration, so the target is set outright at the end.
  rendererAlpha_ = to;
}

float Graphic::DrawnAlpha() const {
  if (!IsActiveAndEnabled()) return 0.0f;
  return color.a * rendererAlpha_ * CanvasGroup::EffectiveAlpha(gameObject());
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
  t.Property<float>(
      "rendererAlpha", [](const Graphic& g) { return g.rendererAlpha(); },
      [](Graphic& g, float v) { g.SetRendererAlpha(v); });
}

}  // namespace engine
