#include "platform/render/render_settings.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

const RenderSettings* RenderSettings::Find(Engine& engine) {
  RenderSettings* s = engine.FindFirst<RenderSettings>();
  return s && s->IsActiveAndEnabled() ? s : nullptr;
}

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
  t.Field("skyTopColor", &RenderSettings::skyTopColor);
  t.Field("skyHorizonColor", &RenderSettings::skyHorizonColor);
  t.Field("groundColor", &RenderSettings::groundColor);
  t.Field("ambientColor", &RenderSettings::ambientColor);
  t.Field("fogColor", &RenderSettings::fogColor);
  t.Field("fogDensity", &RenderSettings::fogDensity);
}

}  // namespace engine
