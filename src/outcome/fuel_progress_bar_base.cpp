/*
 * Ties the fuel amount to the visibility, colour and blink of a gauge. Events reach the fades
 * through Fade, while the derived gauges read Fuel and hand the amount to Blink and
 * BlendFullLayer. Fades and blink write the alpha of the same CanvasGroup, so Blink leaves it
 * alone unless the fuel is low or has just recovered. StartGauge has to run first, since it fills
 * the references the others use.
 */
#include "outcome/fuel_progress_bar_base.h"

#include <cmath>

#include "game_flow/take_off_publisher.h"
#include "outcome/fuel_controller.h"
#include "outcome/revive_permission_provider.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "ui/fader.h"
#include "ui/pause_controller.h"

namespace Volant {

void FuelProgressBarBase::OnEnabled() {
  _subscriptions.Add(TakeOffPublisher::OnTakeOffEvent, SimpleAction::Of<&FuelProgressBarBase::FadeIn>(this));
  _subscriptions.Add(PauseController::OnPauseEvent, SimpleAction::Of<&FuelProgressBarBase::FadeOut>(this));
  _subscriptions.Add(PauseController::OnUnPauseEvent, SimpleAction::Of<&FuelProgressBarBase::FadeIn>(this));
  _subscriptions.Add(RevivePermissionProvider::OnReviveGranted, SimpleAction::Of<&FuelProgressBarBase::FadeIn>(this));
  _subscriptions.Add(FuelController::OnFuelEmptyEvent, SimpleAction::Of<&FuelProgressBarBase::FadeOut>(this));
}

void FuelProgressBarBase::OnDisabled() {
  _subscriptions.Clear();
}

bool FuelProgressBarBase::StartGauge() {
  _fuelController = engine().FindFirst<FuelController>();
  if (!_fuelController) {
    engine::Log::Error("VOLANT FuelController not found.");
    SetEnabled(false);
    return false;
  }
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (_canvasGroup) {
    _canvasGroup->SetAlpha(0.0f);
  } else {
    engine::Log::Error("VOLANT fuel gauge '" + gameObject().Path() + "' needs a CanvasGroup on its own object");
  }
  return true;
}

// Reads as an empty tank when the controller is gone, which also puts the gauge in its low,
// blinking state.
float FuelProgressBarBase::Fuel() const {
  const FuelController* fuel = _fuelController.Get();
  return fuel ? fuel->fuelAmount() : 0.0f;
}

// With the defaults, 0.35 gives (0.35 - 0.2) / 0.3 = 0.5, and 0.1 gives about -0.33. blendStart
// must lie above blendEnd, or the ratio loses its meaning.
void FuelProgressBarBase::BlendFullLayer(float amount) {
  if (amount >= blendStart || !barFuelFull) return;
  barFuelFull->color = engine::Color(1, 1, 1, (amount - blendEnd) / (blendStart - blendEnd));
}

void FuelProgressBarBase::Blink(float fuel) {
  engine::Time& time = engine().time();
  if (fuel < FuelController::LOW_FUEL_PERCENT) {
    if (time.TimeScale() <= 0.0f) return;  // the blink stands still; fades own the alpha
    float now = time.TimeF();
    // Taken only on the first low frame, so each blink starts at the cosine's peak, fully opaque,
    // instead of at a random phase.
    if (!_isBlinking) _blinkStartTime = now;
    _isBlinking = true;
    // The wave runs from 0.25 to 1.25 and is cut at 1, so the gauge stays fully opaque for a third
    // of each cycle of about 0.63 s.
    if (_canvasGroup)
      _canvasGroup->SetAlpha(engine::math::Clamp01(0.5f * std::cos(10.0f * (now - _blinkStartTime)) + 0.75f));
    return;
  }
  // Runs once, on leaving the low state; setting the alpha every frame would override the fades.
  if (_isBlinking && _canvasGroup) _canvasGroup->SetAlpha(1.0f);
  _isBlinking = false;
}

void FuelProgressBarBase::FadeIn() {
  Fade(true);
}
void FuelProgressBarBase::FadeOut() {
  Fade(false);
}

void FuelProgressBarBase::Fade(bool in) {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) Fader::FadeAlpha(*this, *group, in, 1.0f, nullptr);
}

}  // namespace Volant
