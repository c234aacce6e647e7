/*
 * Finds the Button on its own object at load, then polls the input each frame and invokes the
 * click event directly.
 */
#include "flight/key_button.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void KeyButton::OnLoaded() {
  _button = GetComponent<engine::Button>();
}

bool KeyButton::AnyDown() const {
  const engine::InputSystem& input = engine::InputSystem::Of(engine());
  // The first match ends the search, so several names going down together give one click; two
  // empty lists give none.
  for (const auto& name : axis)
    if (input.GetButtonDown(name)) return true;
  for (const auto& key : keys)
    if (input.GetKeyDown(key)) return true;
  return false;
}

void KeyButton::OnFrame() {
  engine::Button* b = _button.Get();
  if (b && b->interactable && AnyDown()) b->onClick.Invoke(engine::Value(), b->gameObject());
}

void KeyButton::Reflect(engine::TypeBuilder<KeyButton>& t) {
  t.Field("axis", &KeyButton::axis);
  t.Field("keys", &KeyButton::keys);
}

}  // namespace Volant
