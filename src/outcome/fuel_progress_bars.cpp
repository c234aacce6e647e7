// The drawing of the three fuel gauges.
#include "outcome/fuel_progress_bar_circle.h"
#include "outcome/fuel_progress_bar_dial.h"
#include "outcome/fuel_progress_bar_rect.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace Volant {

namespace {
// A template because each gauge has a builder of its own type, while these fields belong to the
// shared base.
template <typename T>
void ReflectCommon(engine::TypeBuilder<T>& t) {
  t.Field("barFuelFull", &FuelProgressBarBase::barFuelFull)
      .Field("blendStart", &FuelProgressBarBase::blendStart)
      .Field("blendEnd", &FuelProgressBarBase::blendEnd)
      .ReadOnly("_isBlinking", [](const T& g) { return g.IsBlinking(); });
}
}  // namespace

// The result can be ignored: no setup follows that would depend on the fuel model.
void FuelProgressBarCircle::OnStarted() {
  StartGauge();
}

void FuelProgressBarCircle::OnFrame() {
  float fuel = Fuel();
  if (!decreaseByScaling) {
    if (barFuelFull) barFuelFull->SetFillAmount(fuel);
    // Copies the fill back from the normal layer, after the image has clamped it, so both layers
    // end at the same place. Without a normal layer the warning layer keeps its fill.
    if (barFuelLow && barFuelFull) barFuelLow->SetFillAmount(barFuelFull->fillAmount());
  } else {
    // Nothing clamps here: a fuel of 1.25 draws the layers a quarter larger than full size. A
    // layer that is not set is skipped.
    for (engine::Image* layer : {barFuelFull.Get(), barFuelLow.Get()})
      if (layer) layer->transform().SetLocalScale({fuel, fuel, 1.0f});
  }
  BlendFullLayer(fuel);
  Blink(fuel);
}

void FuelProgressBarCircle::Reflect(engine::TypeBuilder<FuelProgressBarCircle>& t) {
  ReflectCommon(t);
  t.Field("barFuelLow", &FuelProgressBarCircle::barFuelLow)
      .Field("decreaseByScaling", &FuelProgressBarCircle::decreaseByScaling);
}

void FuelProgressBarDial::OnStarted() {
  StartGauge();
}

void FuelProgressBarDial::OnFrame() {
  float fuel = Fuel();
  // Three quarters of a tank gives 90 - 135 = -45 degrees; an overfull 1.25 swings the hand on to
  // -135.
  if (dialHand) dialHand->transform().SetRotation(engine::Quaternion::Euler(0, 0, 90.0f - 180.0f * fuel));
  BlendFullLayer(fuel);
  Blink(fuel);
}

void FuelProgressBarDial::Reflect(engine::TypeBuilder<FuelProgressBarDial>& t) {
  ReflectCommon(t);
  t.Field("dialHand", &FuelProgressBarDial::dialHand);
}

void FuelProgressBarRect::OnStarted() {
  if (!StartGauge()) return;
  _slider = GetComponent<engine::Slider>();
  if (!_slider) engine::Log::Error("VOLANT fuel bar '" + gameObject().Path() + "' needs a Slider on its own object");
}

// Only the blink is handled directly. The layout and the colour shift follow from SetValue through
// the slider's value-changed event, so they depend on the binding in the scene.
void FuelProgressBarRect::OnFrame() {
  float fuel = Fuel();
  if (_slider) _slider->SetValue(fuel);
  Blink(fuel);
}

// Can be called by the slider's event before OnStarted has found the slider, and then does
// nothing.
void FuelProgressBarRect::HandleSliderValueChanged() {
  if (!_slider) return;
  engine::RectTransform* full = barFuelFull ? barFuelFull->GetComponent<engine::RectTransform>() : nullptr;
  engine::RectTransform* low = barFuelLow ? barFuelLow->GetComponent<engine::RectTransform>() : nullptr;
  // The platform slider drives no fill rectangle of its own: the normal layer
  // is the fill and ends where the value lies along the slider.
  if (full) full->anchorMax.x = _slider->normalizedValue();
  // Copies the whole corner, height included, after the normal layer has been moved; done earlier
  // it would lag one change behind.
  if (full && low) low->anchorMax = full->anchorMax;
  // The colour uses the plain value, not the normalized one, because blendStart and blendEnd are
  // fuel amounts. On a slider from 0 to 2, a fuel of 0.5 ends the bar at a quarter but is still
  // blended as 0.5.
  BlendFullLayer(_slider->value());
}

void FuelProgressBarRect::Reflect(engine::TypeBuilder<FuelProgressBarRect>& t) {
  ReflectCommon(t);
  t.Field("barFuelLow", &FuelProgressBarRect::barFuelLow)
      .Operation("HandleSliderValueChanged", &FuelProgressBarRect::HandleSliderValueChanged);
}

}  // namespace Volant
