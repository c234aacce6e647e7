// KeyButton: lets a UI button also be pressed by named virtual buttons
// (`axis`) or keyboard keys (`keys`, by name). Each frame, if the button's own
// interactable switch is on (groups above it are not consulted) and one of
// the names went down in this frame, the button's click event runs once.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class KeyButton : public engine::Behaviour {
 public:
  std::vector<std::string> axis;
  std::vector<std::string> keys;

  engine::Button* button() const { return _button.Get(); }

  static void Reflect(engine::TypeBuilder<KeyButton>& t);

 protected:
  void OnLoaded() override;
  void OnFrame() override;

 private:
  bool AnyDown() const;

  engine::Ref<engine::Button> _button;
};

}  // namespace Volant
