// Plane: a showroom or scenery model whose propeller shows as a spinning,
// blurred disc while `engenOn` is set and as the solid propeller otherwise.
// The flag is scene data (or switched by a scene animation); the model reads
// no flight state. Every frame the two propeller objects are forced into the
// state the flag asks for; the disc turns 1000 degrees per second of scaled
// time about its local x axis.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class Plane : public engine::Behaviour {
 public:
  static constexpr float PROP_SPEED = 1000.0f;  // degrees per second

  engine::Ref<engine::GameObject> prop;
  engine::Ref<engine::GameObject> propBlured;
  bool engenOn = false;

  static void Reflect(engine::TypeBuilder<Plane>& t);

 protected:
  void OnFrame() override;
};
