// MenuFadeOutController: the main menu's disappearance when Play is
// pressed (FadeOut is subscribed to the play event from the component's
// start until it is destroyed). The buttons stop being interactable at once
// and fade out on real time (Play at speed 1, controls at 1.5); the logo
// and the instructions cross-fade out over 3 s and 2 s of scaled time.
// Nothing is deactivated here. The optional `mainMenu` group (the whole
// menu) stops being interactable at once too, so no control of the leaving
// menu — the plane arrows, help, sound — acts on the flight that starts.
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class CanvasGroup;
class Image;
}  // namespace engine

namespace Volant {

class MenuFadeOutController : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> mainMenu;
  engine::Ref<engine::CanvasGroup> playButton;
  engine::Ref<engine::CanvasGroup> controlsButton;
  engine::Ref<engine::Image> gameLogoImage;
  engine::Ref<engine::Image> instructionsImage;

  virtual void FadeOut();

  static void Reflect(engine::TypeBuilder<MenuFadeOutController>& t);

 protected:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  Subscriptions _subscriptions;
};

}  // namespace Volant
