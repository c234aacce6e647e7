/*
 * Compares the input system's current mode with the one this component is marked for and passes
 * the result to its objects, children and behaviours. The check runs on enabling alone, so a mode
 * change in between takes effect only at the next enable.
 */
#include "flight/mobile_input_dependent_content.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void MobileInputDependentContent::OnEnabled() {
  CheckEnableContent();
}

void MobileInputDependentContent::CheckEnableContent() {
  bool mobileRunning = engine::InputSystem::Of(engine()).Mode() == engine::InputMode::Mobile;
  // Comparing the two booleans covers both kinds: StandaloneInput content outside mobile mode
  // gives false == false and goes on, while in mobile mode it gives false == true and goes off.
  EnableContent((_inputMode == MobileInput) == mobileRunning);
}

void MobileInputDependentContent::EnableContent(bool enabled) {
  for (const auto& go : _content)
    if (go) go->SetActive(enabled);
  if (_childrenOfThisObject) {
    // A snapshot: activating a child may re-parent objects.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (engine::Transform* child : transform().Children()) children.emplace_back(&child->gameObject());
    for (const auto& child : children)
      if (child) child->SetActive(enabled);
  }
  for (const auto& b : _behaviours)
    if (b) b->SetEnabled(enabled);
}

void MobileInputDependentContent::Reflect(engine::TypeBuilder<MobileInputDependentContent>& t) {
  t.Field("_inputMode", &MobileInputDependentContent::_inputMode);
  t.Field("_content", &MobileInputDependentContent::_content);
  t.Field("_behaviours", &MobileInputDependentContent::_behaviours);
  t.Field("_childrenOfThisObject", &MobileInputDependentContent::_childrenOfThisObject);
}

}  // namespace Volant
