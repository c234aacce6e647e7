#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the game-flow components (bootstrap, game manager, course, start, crash, plane selection).
void RegisterGameFlowTypes(engine::TypeRegistry& registry);
