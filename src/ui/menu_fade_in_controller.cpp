/*
 * Runs the menu's appearance as one coroutine started in OnStarted: it first hides the elements,
 * then reveals them one after another with waits in between. It only starts each fade and does not
 * wait for its end; the button fades run as separate routines of this component. Each Ref is read
 * again after a wait, because its element may be destroyed while the coroutine is suspended.
 */
#include "ui/menu_fade_in_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "ui/fader.h"

namespace Volant {

namespace {
// Alpha per second: from 0 to 1 takes about 1 / 0.7 = 1.43 s, longer than the 0.5 s between the
// buttons, so their fades overlap.
constexpr float kButtonFadeSpeed = 0.7f;

void Hide(engine::CanvasGroup* button) {
  if (!button) return;
  button->interactable = false;
  button->SetAlpha(0.0f);
}
// Fades a button in on real time and lets it be pressed at once.
void Show(engine::Component& host, engine::CanvasGroup& button) {
  Fader::FadeAlpha(host, button, true, kButtonFadeSpeed, nullptr);
  button.interactable = true;
}
}  // namespace

void MenuFadeInController::OnStarted() {
  StartRoutine(FadeInSequence());
}

engine::Routine MenuFadeInController::FadeInSequence() {
  if (!mainMenu) {
    // The object found is stored in the public field, so other readers of mainMenu get it too.
    mainMenu = engine().FindObject("MainMenu");
    if (!mainMenu) {
      engine::Log::Error("VOLANT Can't find MainMenu object in the scene.");
      co_return;
    }
  }
  mainMenu->SetActive(true);
  if (engine::Image* logo = gameLogoImage.Get()) logo->SetEnabled(false);
  Hide(playButton.Get());
  Hide(controlsButton.Get());
  if (engine::Image* instructions = instructionsImage.Get()) instructions->SetEnabled(false);

  co_await engine::Wait(3.0f);

  if (engine::Image* logo = gameLogoImage.Get()) {
    logo->SetEnabled(true);
    logo->SetRendererAlpha(0.0f);
    logo->CrossFadeAlpha(1.0f, 3.0f);
    // Shorter than the logo's 3 s fade, so the next step starts while the logo has about 1 s to
    // go.
    co_await engine::Wait(2.0f);
  }
  if (engine::CanvasGroup* g = playButton.Get()) {
    Show(*this, *g);
    co_await engine::Wait(0.5f);
  }
  if (engine::CanvasGroup* g = controlsButton.Get()) {
    Show(*this, *g);
    co_await engine::Wait(0.5f);
  }
  if (engine::Image* instructions = instructionsImage.Get()) {
    instructions->SetEnabled(true);
    instructions->SetRendererAlpha(0.0f);
    instructions->CrossFadeAlpha(1.0f, 2.5f);
    co_await engine::Wait(2.0f);
  }
}

void MenuFadeInController::Reflect(engine::TypeBuilder<MenuFadeInController>& t) {
  t.Field("mainMenu", &MenuFadeInController::mainMenu);
  t.Field("playButton", &MenuFadeInController::playButton);
  t.Field("controlsButton", &MenuFadeInController::controlsButton);
  t.Field("gameLogoImage", &MenuFadeInController::gameLogoImage);
  t.Field("instructionsImage", &MenuFadeInController::instructionsImage);
}

}  // namespace Volant
