#include "platform/ui/canvas.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Field("sortOrder", &Canvas::sortOrder); }

}  // namespace engine
