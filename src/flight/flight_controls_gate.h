// FlightControlsGate: keeps the on-screen flight controls out of the way
// until the flight starts. On the controls' canvas object, beside a
// CanvasGroup: from load until the play event the group is transparent,
// not interactable and lets every press through, so the stick, the throttle
// and their hints neither show nor take touches over the main menu; the play
// event shows them and lets them take presses. While game time stands still
// (pause, the settings screen, the end panels) they are hidden and let
// presses through again; the lever keeps its place meanwhile.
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
  // Open and game time running: the controls show and take presses.
  bool Shown() const;
  // Shows the controls (the play event's handler).
  void OpenGate();

  static void Reflect(engine::TypeBuilder<FlightControlsGate>& t);

 protected:
  void OnLoaded() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void ApplyState();
  bool _open = false;
  bool _applied = false;
};

}  // namespace Volant
