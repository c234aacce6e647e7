#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the menus, pause and audio components of the game.
void RegisterGameUiTypes(engine::TypeRegistry& registry);
