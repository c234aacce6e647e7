// Slider: a control with a value in [minValue, maxValue] (rounded with
// wholeNumbers). Every change of the value, by the pointer or by SetValue,
// runs onValueChanged with the new value (a float); a value already equal
// after clamping raises nothing. Changing the range clamps the value (and
// notifies when that moves it).
//
// A pointer that goes down on the slider, and its drags, set the value from
// the pointer's place along the slider's rectangle (left = minValue; with
// `vertical`, bottom = minValue, as a throttle lever reads).
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
 public:
  UiEvent onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  bool vertical = false;
  float value() const { return value_; }
  // Where the value lies in the range, 0..1.
  float normalizedValue() const;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t);
  void SetRange(float min, float max);
  void SetWholeNumbers(bool on);

  void OnPointerDown(const PointerEventData& e) override { FollowPointer(e); }
  void OnDrag(const PointerEventData& e) override { FollowPointer(e); }

  static void Reflect(TypeBuilder<Slider>& t);

 private:
  float Clamped(float v) const;
  void FollowPointer(const PointerEventData& e);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
