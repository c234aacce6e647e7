// CoveringMenu: game time never runs while a menu that covers the game is
// shown. The component is a hold on the engine's time scale (TimeHold): while
// one of its panels is shown, the scale in effect is 0 whatever any writer
// requests, so a Resume, a settings close or a slow-down that still writes
// the scale cannot run the game behind the menu.
//
// A panel of `panels` covers while it is active in the hierarchy, its
// canvases are enabled and its group alpha is above 0 (the pause panel, the
// end panels, the settings screen). A panel of `fadingPanels` covers once it
// is fully faded in (alpha 1): the fail menu, whose fade-in runs with the
// slow-down that leads to it.
//
// The hold is registered while the component is active and enabled.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {
template <typename T>
class TypeBuilder;
class CanvasGroup;
}  // namespace engine

namespace Volant {

class CoveringMenu : public engine::Behaviour, public engine::TimeHold {
 public:
  std::vector<engine::Ref<engine::GameObject>> panels;
  std::vector<engine::Ref<engine::CanvasGroup>> fadingPanels;

  bool HoldsTime() const override { return CoveringPanel() != nullptr; }
  // The first panel that covers the game now, or nullptr.
  const engine::GameObject* CoveringPanel() const;

  static void Reflect(engine::TypeBuilder<CoveringMenu>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Volant
