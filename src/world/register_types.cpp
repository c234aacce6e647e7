/*
 * Adds the two flock components and the trigger component to the registry the caller passes in.
 */
#include "world/register_types.h"

#include "platform/scene_io/type_registry.h"
#include "world/boid_master.h"
#include "world/boid_unit.h"
#include "world/trigger_anim.h"

void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.Add<Volant::BoidMaster>();
  registry.Add<Volant::BoidUnit>();
  registry.Add<TriggerAnim>();
}
