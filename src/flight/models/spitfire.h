// Spitfire: like Plane, but the blurred disc turns the other way about its
// local y axis (-1000 degrees per second). The wheels and `wheelsUp` are
// carried for the scene and not animated.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class Spitfire : public engine::Behaviour {
 public:
  static constexpr float PROP_SPEED = -1000.0f;  // degrees per second

  engine::Ref<engine::GameObject> prop;
  engine::Ref<engine::GameObject> propBlured;
  bool engenOn = false;
  engine::Ref<engine::GameObject> LeftWheel;
  engine::Ref<engine::GameObject> RightWheel;
  bool wheelsUp = false;

  static void Reflect(engine::TypeBuilder<Spitfire>& t);

 protected:
  void OnFrame() override;
};
