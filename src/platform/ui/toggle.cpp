/*
 * Holds an on/off state and mirrors it in the alpha of an optional graphic. Clicks go through
 * SetIsOn, which ignores an unchanged state. Scene loading sets the state directly and raises
 * nothing.
 */
#include "platform/ui/toggle.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // State and graphic change before the event, so a listener reading isOn() sees the new value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(Value(on), gameObject());
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Inherit<Selectable>();
  // Read from a scene, isOn is the authored state: no event.
  t.Property<bool>(
      "isOn", [](const Toggle& x) { return x.isOn(); }, [](Toggle& x, bool v) { x.SetIsOnWithoutNotify(v); });
  t.Field("graphic", &Toggle::graphic);
  t.Field("onValueChanged", &Toggle::onValueChanged);
  t.Operation("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace engine
