#include "game_flow/register_types.h"

#include "game_flow/game_manager.h"
#include "game_flow/parent_manager.h"
#include "game_flow/setting.h"
#include "platform/scene_io/type_registry.h"

void RegisterGameFlowTypes(engine::TypeRegistry& registry) {
  registry.Add<ParentManager>("ParentManager");
  registry.Add<GameManager>("GameManager");
  registry.Add<Setting>("Setting");
}
