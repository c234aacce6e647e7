/*
 * Keeps a slider's value within its range and reports changes. A pointer position becomes a
 * fraction in FollowPointer, SetNormalizedValue turns it into a value, and SetValue clamps, stores
 * and notifies. The scene setters store through SetValueWithoutNotify, so loading raises no event.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

float Slider::Clamped(float v) const {
  // NaN or infinity keeps the current value.
  if (!std::isfinite(v)) return value_;
  // The bounds may be reversed, as when a scene sets minValue 5 while max_ is still 1: the value
  // is then held in 1..5.
  v = math::Clamp(v, std::fmin(min_, max_), std::fmax(min_, max_));
  return whole_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  return math::InverseLerp(min_, max_, value_);
}

void Slider::SetValue(float v) {
  float c = Clamped(v);
  if (c == value_) return;
  // Stored before the event runs, so a listener reads the new value, and one that sets it again
  // stops at the equality test.
  value_ = c;
  onValueChanged.Invoke(Value(value_), gameObject());
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(math::LerpUnclamped(min_, max_, math::Clamp01(t)));
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = min;
  max_ = max;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  SetValue(value_);
}

void Slider::FollowPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  Vector2 local;
  UiRect rect;
  if (!ui::ScreenToLocal(gameObject(), e.position, UiSystem::Of(engine()).ScreenSize(), local, rect)) return;
  if (vertical) {
    float h = rect.Size().y;
    if (h <= 0) return;
    SetNormalizedValue((local.y - rect.min.y) / h);
    return;
  }
  float w = rect.Size().x;
  if (w <= 0) return;
  // With width 200 and a centred pivot, rect.min.x is -100, so local.x 50 gives 150 / 200 = 0.75.
  SetNormalizedValue((local.x - rect.min.x) / w);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Inherit<Selectable>();
  // Scene values are authored state: range first, then the value, silently.
  t.Property<float>(
      "minValue", [](const Slider& s) { return s.minValue(); },
      [](Slider& s, float v) {
        s.min_ = v;
        s.SetValueWithoutNotify(s.value_);
      });
  t.Property<float>(
      "maxValue", [](const Slider& s) { return s.maxValue(); },
      [](Slider& s, float v) {
        s.max_ = v;
        s.SetValueWithoutNotify(s.value_);
      });
  t.Property<bool>(
      "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
      [](Slider& s, bool v) {
        s.whole_ = v;
        s.SetValueWithoutNotify(s.value_);
      });
  t.Property<float>(
      "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
  t.Field("vertical", &Slider::vertical);
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Operation("SetValue", &Slider::SetValue);
}

}  // namespace engine
