/*
 * Registers the audio layer's one component type with the type registry.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_source.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& r) {
  r.Add<AudioSource>();
}

}  // namespace engine
