/*
 * Runs onClick for a pointer click and for the reflected "Press" operation alike, behind the same
 * interactable check.
 */
#include "platform/ui/button.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke(Value(), gameObject());
}

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Inherit<Selectable>();
  t.Field("onClick", &Button::onClick);
  t.Operation("Press", &Button::Press);
}

}  // namespace engine
