/*
 * Chooses the panel that a back press leads to and starts the fade. OnStarted looks up the fade
 * component and the level controller once; Activate reads the level's state on each press, so one
 * button serves both menus.
 */
#include "ui/back_button.h"

#include "game_flow/start_level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "ui/cross_fade_canvas_groups.h"

namespace Volant {

void BackButton::OnStarted() {
  crossFade = GetComponent<CrossFadeCanvasGroups>();
  startLevelController = engine().FindFirst<StartLevelController>();
  // Sets a target up front, because Activate leaves toGroup untouched when there is no level
  // controller.
  if (CrossFadeCanvasGroups* fade = crossFade.Get()) fade->toGroup = mainMenu;
}

void BackButton::Activate() {
  CrossFadeCanvasGroups* fade = crossFade.Get();
  if (!fade) {
    engine::Log::Error("VOLANT BackButton on '" + gameObject().Path() +
                       "' needs a CrossFadeCanvasGroups on its own object");
    return;
  }
  // Has to come before fade->Activate(), so that the fade starts with the panel chosen for this
  // press.
  if (StartLevelController* level = startLevelController.Get())
    fade->toGroup = level->levelStarted() ? pauseMenu : mainMenu;
  fade->Activate();
}

void BackButton::Reflect(engine::TypeBuilder<BackButton>& t) {
  t.Field("mainMenu", &BackButton::mainMenu);
  t.Field("pauseMenu", &BackButton::pauseMenu);
  t.ReadOnly("crossFade", [](const BackButton& b) { return b.crossFade; });
  t.ReadOnly("startLevelController", [](const BackButton& b) { return b.startLevelController; });
  t.Operation("Activate", &BackButton::Activate);
}

}  // namespace Volant
