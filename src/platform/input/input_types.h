#pragma once

namespace engine {
class TypeRegistry;
// Registers the input layer's component types (TiltInput) and its script
// actions: "axis", "button", "key", "accel", "touch", "mouse", "inputMode".
void RegisterInputTypes(TypeRegistry& registry);
}  // namespace engine
