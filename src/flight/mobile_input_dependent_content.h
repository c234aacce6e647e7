// MobileInputDependentContent: switches scene objects and components on or
// off by the kind of input they belong to. Each time it becomes enabled,
// content of the running input mode (mobile: touch and tilt controls;
// desktop: keyboard and mouse hints) is switched on and the other kind off:
// the listed objects, optionally this object's direct children (in child
// order), then the listed components.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class MobileInputDependentContent : public engine::Behaviour {
 public:
  enum InputMode { StandaloneInput = 0, MobileInput = 1 };

  InputMode _inputMode = StandaloneInput;
  std::vector<engine::Ref<engine::GameObject>> _content;
  std::vector<engine::Ref<engine::Behaviour>> _behaviours;
  bool _childrenOfThisObject = false;

  static void Reflect(engine::TypeBuilder<MobileInputDependentContent>& t);

 protected:
  void OnEnabled() override;

 private:
  void CheckEnableContent();
  void EnableContent(bool enabled);
};

}  // namespace Volant
