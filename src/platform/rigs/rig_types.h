#pragma once

namespace engine {
class TypeRegistry;
// Registers the rigs' component types.
void RegisterRigTypes(TypeRegistry& registry);
}  // namespace engine
