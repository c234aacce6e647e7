// Selectable: the base of the UI controls (buttons, toggles, sliders).
//
// A control is interactable when its own switch `interactable` is on, it is
// active and enabled, every canvas above it is enabled and no canvas group
// above it turns interaction off. Only an interactable control reacts to
// pointers.
#pragma once

#include "platform/ui/pointer_target.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Selectable : public PointerTarget {
 public:
  bool interactable = true;

  bool IsInteractable() const;
  // Why the control does not take pointer input now; empty when it does.
  std::string WhyNotInteractable() const;
  bool AcceptsPointer() const override { return IsInteractable(); }

  static void Reflect(TypeBuilder<Selectable>& t);

 private:
  // Why the control takes no input, nullptr when it does.
  const char* BlockedBy() const;
};

}  // namespace engine
