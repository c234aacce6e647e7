#pragma once

namespace engine {
class TypeRegistry;
// Registers the SDK layer's script actions: {"ads": "close"} and
// {"ads": "click"} press the controls of the ad simulator's full-screen ad.
void RegisterSdkTypes(TypeRegistry& registry);
}  // namespace engine
