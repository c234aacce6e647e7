#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the fuel, gauge, pickup, progress, failure and revive components.
void RegisterOutcomeTypes(engine::TypeRegistry& registry);
