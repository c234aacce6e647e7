/*
 * Reflects the base type through the same template TrailRenderer uses, so the material field names
 * agree.
 */
#include "platform/render/renderer.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  ReflectMaterial(t);
}

}  // namespace engine
