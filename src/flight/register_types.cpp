#include "flight/register_types.h"

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/airplane_user_control.h"
#include "flight/mobile_input_dependent_content.h"
#include "platform/scene_io/type_registry.h"

void RegisterFlightTypes(engine::TypeRegistry& registry) {
  // One line per component type; keep the list sorted by Part.
  registry.Add<Aeroplane::AeroplaneController>("AeroplaneController");
  registry.Add<Volant::AirplaneUserControl>("AirplaneUserControl");
  registry.Add<Volant::MobileInputDependentContent>("MobileInputDependentContent");
}
