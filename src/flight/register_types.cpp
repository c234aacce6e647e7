#include "flight/register_types.h"

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/airplane_user_control.h"
#include "flight/mobile_input_dependent_content.h"
#include "flight/models/blimp.h"
#include "flight/models/gateling_gun.h"
#include "flight/models/plane.h"
#include "flight/models/spitfire.h"
#include "platform/scene_io/type_registry.h"

void RegisterFlightTypes(engine::TypeRegistry& registry) {
  // One line per component type; keep the list sorted by Part.
  registry.Add<Aeroplane::AeroplaneController>("AeroplaneController");
  registry.Add<Volant::AirplaneUserControl>("AirplaneUserControl");
  registry.Add<Volant::MobileInputDependentContent>("MobileInputDependentContent");
  registry.Add<Plane>("Plane");
  registry.Add<Spitfire>("Spitfire");
  registry.Add<Blimp>("Blimp");
  registry.Add<GatelingGun>("GatelingGun");
}
