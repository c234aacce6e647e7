// Toggle: an on/off control. A click flips it; every change of isOn, by a
// click or by SetIsOn, runs onValueChanged with the new value (a bool).
// SetIsOnWithoutNotify changes it silently. The optional `graphic` (the
// check mark) is shown by its renderer opacity: 1 while on, 0 while off.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
 public:
  UiEvent onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData&) override;

  static void Reflect(TypeBuilder<Toggle>& t);

 protected:
  void OnEnabled() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
