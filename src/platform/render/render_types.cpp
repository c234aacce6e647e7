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
  r.Add<Camera>("Camera");
  r.AddAbstract<Renderer>("Renderer");
  r.Add<MeshRenderer>("MeshRenderer");
  r.Add<TrailRenderer>("TrailRenderer");
  r.Add<ParticleSystem>("ParticleSystem");
  r.Add<Light>("Light");
  r.Add<RenderSettings>("RenderSettings");
  r.Add<QualitySettings>("QualitySettings");
  r.AddAbstract<ImageEffect>("ImageEffect");
  r.Add<Bloom>("Bloom");
  r.Add<ColorCorrection>("ColorCorrection");
  r.Add<FilmGrain>("FilmGrain");
}

}  // namespace engine
