/*
 * Adds TiltInput to the given registry; the script actions register themselves with ScriptActions
 * instead.
 */
#include "platform/input/input_types.h"

#include "platform/input/input_script_actions.h"
#include "platform/input/tilt_input.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& r) {
  r.Add<TiltInput>();
  RegisterInputScriptActions();
}

}  // namespace engine
