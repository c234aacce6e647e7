#pragma once

namespace engine {
class TypeRegistry;
// Registers the UI layer's component types.
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace engine
