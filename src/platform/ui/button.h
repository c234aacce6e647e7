// Button: a control whose onClick event runs when a pointer that went down
// on it comes up on it again while it is interactable.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button final : public Selectable {
 public:
  UiEvent onClick;

  // Runs onClick as a click would (does nothing when not interactable).
  void Press();

  void OnPointerClick(const PointerEventData&) override { Press(); }
  void OnPointerDown(const PointerEventData&) override { held_ = true; }
  void OnPointerUp(const PointerEventData&) override { held_ = false; }
  // Whether a pointer is down on the button now (drawn pressed).
  bool IsPressed() const { return held_ && IsInteractable(); }

  static void Reflect(TypeBuilder<Button>& t);

 protected:
  void OnDisabled() override { held_ = false; }

 private:
  bool held_ = false;
};

}  // namespace engine
