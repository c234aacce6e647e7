/*
 * Enters the render layer's reflected types into the scene type registry in one call. Renderer
 * goes in through AddAbstract, ahead of TrailRenderer, which derives from it; a new render type
 * needs its own line here to be registered this way.
 */
#include "platform/render/render_types.h"

#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
  r.Add<Camera>();
  r.AddAbstract<Renderer>();
  r.Add<MeshRenderer>();
  r.Add<TrailRenderer>();
  r.Add<ParticleSystem>();
  r.Add<Light>();
  r.Add<RenderSettings>();
  r.Add<QualitySettings>();
  r.AddAbstract<ImageEffect>();
  r.Add<Bloom>();
  r.Add<ColorCorrection>();
  r.Add<FilmGrain>();
}

}  // namespace engine
