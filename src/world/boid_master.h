// BoidMaster: the centre of one bird flock. When it starts it spawns
// `spawnCount` units from `boidTemplate` inside a ball of `spawnRadius`
// around itself; every unit steers by its neighbours and by the master (see
// BoidUnit), which acts as an extra neighbour pulling the flock towards its
// own position and heading. The master holds no list of its units and never
// removes them.
//
// The template is an object of the scene, normally kept inactive so that it
// does not fly itself. It must carry a BoidUnit and a collider on one of the
// `searchLayer` layers. Each copy is placed beside the master (under the
// master's parent, keeping its world pose), given its master, and then
// activated, so a unit never runs a step without its master.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class BoidMaster : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> boidTemplate;
  int spawnCount = 10;
  float spawnRadius = 100.0f;
  // Radius of the neighbour search and of the separation falloff, metres.
  float neighborDistance = 10.0f;
  float speed = 10.0f;
  float speedVariation = 1.0f;
  // Rate of the exponential turn towards the desired heading, per second.
  float rotationCoefficient = 5.0f;
  // Physics layers searched for neighbours (bit i = layer i).
  std::uint32_t searchLayer = 0;

  // One unit at a random point of the spawn ball; nullptr without a template.
  engine::GameObject* Spawn();
  // One unit at `position`, turned a quarter of the way from the master's
  // rotation towards a random one; nullptr without a template.
  engine::GameObject* Spawn(engine::Vector3 position);

  static void Reflect(engine::TypeBuilder<BoidMaster>& t);

 protected:
  void OnStarted() override;
};

}  // namespace Volant
