/*
 * Populates a flock by cloning a template. OnStarted calls the parameterless Spawn, which picks a
 * random point and passes it to the positional overload; that one clones, links and activates the
 * unit.
 */
#include "world/boid_master.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/instantiate.h"
#include "platform/scene_io/type_registry.h"
#include "world/boid_unit.h"

namespace Volant {

void BoidMaster::OnStarted() {
  // A spawnCount of 0 or less spawns nothing; without a template, each pass logs its own error.
  for (int i = 0; i < spawnCount; ++i) Spawn();
}

engine::GameObject* BoidMaster::Spawn() {
  engine::Vector3 offset = engine().random().InsideUnitSphere() * spawnRadius;
  return Spawn(transform().Position() + offset);
}

engine::GameObject* BoidMaster::Spawn(engine::Vector3 position) {
  const engine::GameObject* original = boidTemplate.Get();
  if (!original) {
    engine::Log::Error("VOLANT BoidMaster: '" + gameObject().Path() + "' has no boidTemplate");
    return nullptr;
  }
  // The blend keeps headings loosely aligned with the master: a random rotation 120° away turns
  // the unit by 30°.
  engine::Quaternion rotation = engine::Quaternion::Slerp(transform().Rotation(), engine().random().Rotation(), 0.25f);
  // Units are siblings of the master, so moving the master does not carry them.
  engine::GameObject* unit = engine::Instantiate(*original, transform().Parent(), position, rotation);
  if (BoidUnit* boid = unit->GetComponent<BoidUnit>()) {
    // Set before SetActive below, so the unit has its master by the time it is activated.
    boid->master = this;
  } else {
    // Only logged: the copy is still activated and returned, but has no flock behaviour.
    engine::Log::Error("VOLANT BoidMaster: the boidTemplate '" + original->Path() + "' carries no BoidUnit");
  }
  unit->SetActive(true);
  return unit;
}

void BoidMaster::Reflect(engine::TypeBuilder<BoidMaster>& t) {
  t.Field("boidTemplate", &BoidMaster::boidTemplate);
  t.Field("spawnCount", &BoidMaster::spawnCount);
  t.Field("spawnRadius", &BoidMaster::spawnRadius);
  t.Field("neighborDistance", &BoidMaster::neighborDistance);
  t.Field("speed", &BoidMaster::speed);
  t.Field("speedVariation", &BoidMaster::speedVariation);
  t.Field("rotationCoefficient", &BoidMaster::rotationCoefficient);
  t.Field("searchLayer", &BoidMaster::searchLayer);
}

}  // namespace Volant
