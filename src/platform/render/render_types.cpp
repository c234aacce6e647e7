#include "platform/render/render_types.h"

#include "platform/render/camera.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) { r.Add<Camera>("Camera"); }

}  // namespace engine
