#pragma once

namespace engine {
class TypeRegistry;
// Registers the render layer's component types.
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace engine
