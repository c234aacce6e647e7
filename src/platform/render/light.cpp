/*
 * Registers a light's settings with the type registry and, on load, logs a warning with the
 * object's path unless `type` is exactly "directional".
 */
#include "platform/render/light.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void Light::OnLoaded() {
  if (type != "directional")
    Log::Warning("Light on '" + gameObject().Path() + "': type '" + type + "' is not supported; use \"directional\"");
}

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type);
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
}

}  // namespace engine
