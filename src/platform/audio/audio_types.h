#pragma once

namespace engine {
class TypeRegistry;
// Registers the audio layer's component types (AudioSource).
void RegisterAudioTypes(TypeRegistry& registry);
}  // namespace engine
