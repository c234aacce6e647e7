#pragma once

namespace engine {
class TypeRegistry;
// Registers the UI layer's component types and its "click" script action.
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace engine
