#include "ui/fader.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"

namespace Volant {

void Fader::FadeAlpha(engine::Component& container, engine::CanvasGroup& group, bool fadeIn, float speed,
                      Callback onComplete) {
  if (!group.gameObject().activeSelf()) return;
  container.StartRoutine(FadeAlpha(group, fadeIn, speed, std::move(onComplete)));
}

namespace {

// Holds the group through a Ref from the moment the routine is made: the
// caller may start it later, when the group may be gone.
engine::Routine Fade(engine::Ref<engine::CanvasGroup> ref, engine::Engine& e, bool fadeIn, float speed,
                     Fader::Callback onComplete) {
  double timeLast = e.time().RealTime();
  // A screen that starts to fade out is leaving: its controls take no more
  // presses from this first step on.
  if (engine::CanvasGroup* g = ref.Get(); g && !fadeIn) g->interactable = false;
  for (;;) {
    engine::CanvasGroup* g = ref.Get();
    if (!g) co_return;
    float alpha = g->alpha();
    if (!((fadeIn && alpha < 1.0f) || (!fadeIn && alpha > 0.0f))) break;
    double now = e.time().RealTime();
    g->SetAlpha(alpha + static_cast<float>(now - timeLast) * (fadeIn ? 1.0f : -1.0f) * speed);
    timeLast = now;
    co_await engine::NextFrame();
  }
  if (onComplete) onComplete();
}

}  // namespace

engine::Routine Fader::FadeAlpha(engine::CanvasGroup& group, bool fadeIn, float speed, Callback onComplete) {
  return Fade(engine::Ref<engine::CanvasGroup>(&group), group.engine(), fadeIn, speed, std::move(onComplete));
}

}  // namespace Volant
