// Blimp: two propellers, each swapped for its blurred disc while `engenOn`
// is set; both discs turn 1000 degrees per second about their local x axes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class Blimp : public engine::Behaviour {
 public:
  static constexpr float PROP_SPEED = 1000.0f;  // degrees per second

  engine::Ref<engine::GameObject> prop1;
  engine::Ref<engine::GameObject> prop2;
  engine::Ref<engine::GameObject> prop1Blured;
  engine::Ref<engine::GameObject> prop2Blured;
  bool engenOn = false;

  static void Reflect(engine::TypeBuilder<Blimp>& t);

 protected:
  void OnFrame() override;
};
