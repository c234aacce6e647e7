/*
 * Hands sceneName to the engine's scene loader; the field is read at click time, so later changes
 * count.
 */
#include "ui/load_scene_button.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

void LoadSceneButton::OnClick() {
  engine().scenes().LoadScene(sceneName);
}

void LoadSceneButton::Reflect(engine::TypeBuilder<LoadSceneButton>& t) {
  t.Field("sceneName", &LoadSceneButton::sceneName);
  t.Operation("OnClick", &LoadSceneButton::OnClick);
}
