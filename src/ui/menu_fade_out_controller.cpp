/*
 * Takes the main menu off the screen when the play event fires. OnStarted subscribes FadeOut and
 * OnDestroyed drops the subscription, so the event does not call into a destroyed component.
 * FadeOut first turns off interaction and then starts separate fades that overlap; nothing here
 * waits for them to end. An unset reference only loses its own step.
 */
#include "ui/menu_fade_out_controller.h"

#include "common/simple_action.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "ui/fader.h"
#include "ui/ui_events_publisher.h"

namespace Volant {

void MenuFadeOutController::OnStarted() {
  _subscriptions.Add(UIEventsPublisher::OnPlayEvent, SimpleAction::Of<&MenuFadeOutController::FadeOut>(this));
}

void MenuFadeOutController::OnDestroyed() {
  _subscriptions.Clear();
}

void MenuFadeOutController::FadeOut() {
  // The whole menu is leaving: none of its controls (the plane arrows, help,
  // sound) may act on the flight that starts.
  if (engine::CanvasGroup* menu = mainMenu.Get()) menu->interactable = false;
  // The two buttons are turned off on their own as well, because mainMenu may be unset. This comes
  // before the fades, during which they are still visible.
  if (engine::CanvasGroup* play = playButton.Get()) play->interactable = false;
  if (engine::CanvasGroup* controls = controlsButton.Get()) controls->interactable = false;
  if (engine::Image* logo = gameLogoImage.Get()) logo->CrossFadeAlpha(0.0f, 3.0f);
  if (engine::CanvasGroup* play = playButton.Get()) Fader::FadeAlpha(*this, *play, false, 1.0f, nullptr);
  if (engine::CanvasGroup* controls = controlsButton.Get()) Fader::FadeAlpha(*this, *controls, false, 1.5f, nullptr);
  if (engine::Image* instructions = instructionsImage.Get()) instructions->CrossFadeAlpha(0.0f, 2.0f);
}

void MenuFadeOutController::Reflect(engine::TypeBuilder<MenuFadeOutController>& t) {
  t.Field("mainMenu", &MenuFadeOutController::mainMenu);
  t.Field("playButton", &MenuFadeOutController::playButton);
  t.Field("controlsButton", &MenuFadeOutController::controlsButton);
  t.Field("gameLogoImage", &MenuFadeOutController::gameLogoImage);
  t.Field("instructionsImage", &MenuFadeOutController::instructionsImage);
  // Registered as an operation too, so the fade can be started without the play event.
  t.Operation("FadeOut", &MenuFadeOutController::FadeOut);
}

}  // namespace Volant
