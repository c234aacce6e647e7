#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the ambient-world component types (flocks, trigger volumes).
void RegisterWorldTypes(engine::TypeRegistry& registry);
