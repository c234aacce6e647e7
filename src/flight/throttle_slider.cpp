#include "flight/throttle_slider.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace Volant {

float ThrottleSlider::Value() const {
  const engine::Slider* s = _slider.Get();
  return s ? s->normalizedValue() : 0.0f;
}

void ThrottleSlider::OnEnabled() {
  _slider = GetComponent<engine::Slider>();
  _axis = engine::InputSystem::Of(engine()).RegisterVirtualAxis(axisName);
  Publish();
}

void ThrottleSlider::OnFrame() {
  // Like a stick, the lever writes its axis when it moves; in between the
  // axis keeps what it holds (also a value a script or a test has set).
  if (Value() != _published) Publish();
}

void ThrottleSlider::Publish() {
  float v = Value();
  _published = v;
  if (_axis) _axis->Update(v);
  if (engine::Image* f = fill.Get()) f->SetFillAmount(v);
  if (engine::RectTransform* h = handle.Get()) {
    h->anchorMin.y = v;
    h->anchorMax.y = v;
  }
}

void ThrottleSlider::OnDisabled() {
  engine::InputSystem& input = engine::InputSystem::Of(engine());
  if (_axis) _axis->Update(0.0f);
  // Another control may have taken the name since: only our own registration goes.
  if (_axis && input.FindVirtualAxis(axisName) == _axis.get()) input.UnregisterVirtualAxis(axisName);
  _axis.reset();
}

void ThrottleSlider::Reflect(engine::TypeBuilder<ThrottleSlider>& t) {
  t.Field("axisName", &ThrottleSlider::axisName);
  t.Field("fill", &ThrottleSlider::fill);
  t.Field("handle", &ThrottleSlider::handle);
  t.ReadOnly("value", [](const ThrottleSlider& s) { return s.Value(); });
}

}  // namespace Volant
