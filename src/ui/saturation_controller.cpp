/*
 * Fades colour in through a routine that the take-off event starts. OnStarted finds the effect and
 * subscribes, and Ramp then rewrites the saturation at each end of frame until it is full.
 */
#include "ui/saturation_controller.h"

#include "game_flow/take_off_publisher.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/render/image_effects.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void SaturationController::OnStarted() {
  _colorCorrectionFx = engine().FindFirst<engine::ColorCorrection>();
  if (!_colorCorrectionFx) return;
  _subscriptions.Add(TakeOffPublisher::OnTakeOffEvent, SimpleAction::Of<&SaturationController::OnTakeOff>(this));
}

void SaturationController::OnDisabled() {
  _subscriptions.Clear();
}

void SaturationController::OnTakeOff() {
  StartRoutine(Ramp());
}

engine::Routine SaturationController::Ramp() {
  co_await engine::Wait(RAMP_DELAY);
  _saturationTweenStartTime = engine().time().TimeF();
  for (;;) {
    // Fetched anew on each pass, since the effect may be destroyed while the routine waits.
    engine::ColorCorrection* fx = _colorCorrectionFx.Get();
    if (!fx) co_return;
    if (!(fx->saturation < FULL_COLOUR)) {
      fx->saturation = 1.0f;
      co_return;
    }
    float elapsed = engine().time().TimeF() - _saturationTweenStartTime;
    // The first pass has elapsed 0 and writes 0. After 0.5 s the progress is 0.6, which SmoothStep
    // turns into 0.648.
    fx->saturation = engine::math::SmoothStep(0.0f, 1.0f, elapsed * RAMP_SPEED);
    co_await engine::EndOfFrame();
  }
}

void SaturationController::Reflect(engine::TypeBuilder<SaturationController>& t) {
  t.ReadOnly("_saturationTweenStartTime", [](const SaturationController& s) { return s._saturationTweenStartTime; });
}

}  // namespace Volant
