// FlightControlsGate: keeps the on-screen flight controls out of the way
// until the flight starts. On the controls' canvas object, beside a
// CanvasGroup: from load until the play event the group is transparent,
// not interactable and lets every press through, so the stick, the throttle
// and their hints neither show nor take touches over the main menu; the play
// event shows them and lets them take presses.
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class FlightControlsGate : public engine::Behaviour {
 public:
  bool Open() const { return _open; }
  // Shows the controls (the play event's handler).
  void OpenGate();

  static void Reflect(engine::TypeBuilder<FlightControlsGate>& t);

 protected:
  void OnLoaded() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ApplyState();
  bool _open = false;
};

}  // namespace Volant
