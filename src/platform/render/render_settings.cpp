/*
 * Looks up the scene's RenderSettings component and hands out its look, falling back to a default
 * RenderLook when none is in force.
 */
#include "platform/render/render_settings.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

const RenderSettings* RenderSettings::Find(Engine& engine) {
  RenderSettings* s = engine.FindFirst<RenderSettings>();
  return s && s->IsActiveAndEnabled() ? s : nullptr;
}

RenderLook RenderSettings::Current(Engine& engine) {
  const RenderSettings* s = Find(engine);
  // Copies only the RenderLook part, so the result stays valid after the component is gone.
  return s ? static_cast<const RenderLook&>(*s) : RenderLook{};
}

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
  // The fields are inherited, so their member pointers name RenderLook, the base that declares
  // them.
  t.Field("skyTopColor", &RenderLook::skyTopColor);
  t.Field("skyHorizonColor", &RenderLook::skyHorizonColor);
  t.Field("groundColor", &RenderLook::groundColor);
  t.Field("ambientColor", &RenderLook::ambientColor);
  t.Field("fogColor", &RenderLook::fogColor);
  t.Field("fogDensity", &RenderLook::fogDensity);
  t.Field("cloudCover", &RenderLook::cloudCover);
  t.Field("cloudColor", &RenderLook::cloudColor);
}

}  // namespace engine
