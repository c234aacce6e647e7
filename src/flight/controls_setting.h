// ControlsSetting: the settings screen's toggles for the control switches.
// At start the toggles show the stored choices (the desktop choice among
// mouse, classic and casual, the phone choice between tilt and touch, and
// inverse pitch on both pages); the toggles' value-changed events, bound in
// the scene, write the player's changes back through the handlers.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/toggle.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class ControlsSetting : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> classicControls;
  engine::Ref<engine::Toggle> mouseControls;
  engine::Ref<engine::Toggle> casualControls;
  engine::Ref<engine::Toggle> inversePitchStandalone;
  engine::Ref<engine::Toggle> touchControls;
  engine::Ref<engine::Toggle> tiltControls;
  engine::Ref<engine::Toggle> inversePitchMobile;

  void OnRollEnabledChanged(bool activated);
  void OnMouseEnabledChanged(bool activated);
  void OnInversePitchChanged(bool activated);
  void OnTiltEnabledChanged(bool activated);

  static void Reflect(engine::TypeBuilder<ControlsSetting>& t);

 protected:
  void OnStarted() override;
};

}  // namespace Volant
