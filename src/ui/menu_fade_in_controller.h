// MenuFadeInController: the staged appearance of the main menu when the
// level scene starts, on scaled time from the component's start:
//   0 s    the main menu is shown with the logo and instructions hidden and
//          the Play and controls buttons transparent and not interactable
//   3 s    the logo cross-fades in over 3 s
//   5 s    the Play button fades in (real time, speed 0.7), interactable at once
//   5.5 s  the controls button, the same
//   6 s    the instructions cross-fade in over 2.5 s; the routine ends at 8 s
// A missing element skips its step and its wait. Without a `mainMenu` set,
// the active object named "MainMenu" is used; without either, an error is
// logged and nothing is touched. The level start reads `mainMenu` to hide it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class CanvasGroup;
class Image;
}  // namespace engine

namespace Volant {

class MenuFadeInController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> mainMenu;
  engine::Ref<engine::CanvasGroup> playButton;
  engine::Ref<engine::CanvasGroup> controlsButton;
  engine::Ref<engine::Image> gameLogoImage;
  engine::Ref<engine::Image> instructionsImage;

  static void Reflect(engine::TypeBuilder<MenuFadeInController>& t);

 protected:
  void OnStarted() override;

 private:
  engine::Routine FadeInSequence();
};

}  // namespace Volant
