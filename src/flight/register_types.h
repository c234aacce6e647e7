#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the flight components (flight model, pilot input, control settings, effects, model animations).
void RegisterFlightTypes(engine::TypeRegistry& registry);
