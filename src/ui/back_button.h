// BackButton: returns from a sub-menu to the right panel: the main menu
// before the level has started, the pause menu once it has (also while
// paused). It sets the CrossFadeCanvasGroups on its own object (required) to
// fade to that panel and activates it. Without a StartLevelController in the
// scene it always returns to the main menu chosen at start.
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class CanvasGroup;
}  // namespace engine

namespace Volant {

class CrossFadeCanvasGroups;
class StartLevelController;

class BackButton : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> mainMenu;
  engine::Ref<engine::CanvasGroup> pauseMenu;
  engine::Ref<CrossFadeCanvasGroups> crossFade;
  engine::Ref<StartLevelController> startLevelController;

  virtual void Activate();

  static void Reflect(engine::TypeBuilder<BackButton>& t);

 protected:
  void OnStarted() override;
};

}  // namespace Volant
