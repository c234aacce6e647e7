/*
 * Chooses between reloading the active scene by name, loading the next one by build index, and
 * pausing when there is no next one.
 */
#include "outcome/level_complete_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"
#include "ui/pause_controller.h"

namespace Volant {

void LevelCompleteController::HandleLevelComplete() {
  engine::SceneManager& scenes = engine().scenes();
  engine::Scene& active = engine().ActiveScene();
  if (restartCurrentScene) {
    scenes.LoadScene(active.name());
    return;
  }
  // Indices start at 0: in a build of 5 scenes, index 4 gives next = 5, which is not below the
  // count, so control falls through to the pause.
  int next = active.buildIndex() + 1;
  if (next < scenes.SceneCount()) {
    scenes.LoadScene(next);
    return;
  }
  if (PauseController* pause = engine().FindFirst<PauseController>()) pause->Pause();
  engine::Log::Error("VOLANT: Trying to load next scene from the last scene.");
}

void LevelCompleteController::Reflect(engine::TypeBuilder<LevelCompleteController>& t) {
  t.Field("restartCurrentScene", &LevelCompleteController::restartCurrentScene)
      .Operation("HandleLevelComplete", &LevelCompleteController::HandleLevelComplete);
}

}  // namespace Volant
