#include "game_flow/parent_manager.h"

#include "game_flow/stored_level.h"
#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

void ParentManager::OnLoaded() {
  if (i) {
    engine().DestroyImmediate(this);
    return;
  }
  i = this;
  engine().MarkPersistent(gameObject());
  SceneInit();
}

void ParentManager::SceneInit() {
  int level = StoredLevel::Read(engine());
  // Odd levels play in the second level scene, even ones (0 too) in the first.
  engine().scenes().LoadSceneAsync(level % 2 != 0 ? 2 : 1);
}

void ParentManager::Reflect(engine::TypeBuilder<ParentManager>& t) {
  t.Operation("SceneInit", &ParentManager::SceneInit);
}
