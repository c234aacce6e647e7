#include "platform/ui/ui_types.h"

#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& r) {
  r.Add<Canvas>("Canvas");
  r.Add<Text>("Text");
}

}  // namespace engine
