// ControlsSetting: the settings screen's toggles for the control switches.
// At start the toggles show the stored choices (the desktop choice among
// mouse, classic and casual, the phone choice between tilt and touch, and
// inverse pitch on both pages); the toggles' value-changed events, bound in
// the scene, write the player's changes back through the handlers.
//
// Every toggle shows the stored value, always: after each handler, on every
// write of the tilt switch (whoever writes it) and when the component is
// enabled again, the toggles are set, silently, to the store: exactly one of
// mouse, classic and casual on the desktop page, exactly one of tilt and
// touch on the phone page, and inverse pitch on both.
#pragma once

#include "common/subscriptions.h"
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
  // Sets every toggle to the stored choice without raising its event.
  void ShowStored();

  static void Reflect(engine::TypeBuilder<ControlsSetting>& t);

 protected:
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Subscriptions _subscriptions;
};

}  // namespace Volant
