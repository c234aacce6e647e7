#include "game_flow/register_types.h"

#include "platform/scene_io/type_registry.h"

void RegisterGameFlowTypes(engine::TypeRegistry& /*registry*/) {}
