// HudCover: keeps the in-flight display (HUD, fuel gauges, touch controls)
// out of sight and out of reach whenever it has nothing to do: before the
// flight starts and whenever a panel covers the game (level passed, failed,
// game complete, out of fuel, pause, settings).
//
// The flight runs while `flightCanvas` (the in-flight canvas the game
// controller enables at the start and disables on an end panel) is enabled;
// it is covered while any of `panels` is active in the hierarchy. For each
// of `targets` the cover adds a CanvasGroup of its own at start and drives
// only that group: alpha 0, not interactable and letting rays pass while
// covered; alpha 1, interactable and blocking while shown. Every other
// switch on the targets (their canvases, their own groups and fades) stays
// with whoever owns it, so the cover only ever takes away. Several covers may
// share a target (each with its own group): the target shows only when none
// of them covers it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace Volant {

class HudCover : public engine::Behaviour {
 public:
  engine::Ref<engine::Canvas> flightCanvas;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::vector<engine::Ref<engine::GameObject>> panels;

  bool Covered() const { return covered_; }

  static void Reflect(engine::TypeBuilder<HudCover>& t);

 protected:
  void OnStarted() override;
  void OnLateFrame() override;

 private:
  void Apply(bool covered);

  std::vector<engine::Ref<engine::CanvasGroup>> groups_;
  bool covered_ = true;
  bool applied_ = false;
};

}  // namespace Volant
