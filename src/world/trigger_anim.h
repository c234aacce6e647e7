// TriggerAnim: on a trigger volume; shows `_obj` while the plane (tagged
// "Player") is inside and, with `canSlowTime`, runs the game at half speed
// from the moment it enters. Leaving always hides `_obj` and sets the time
// scale back to 1, also when this volume did not slow it. Other colliders are
// ignored. `_obj` is hidden whenever the component is activated.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Collider;
}  // namespace engine

class TriggerAnim : public engine::Behaviour {
 public:
  static constexpr float SLOW_TIME_SCALE = 0.5f;

  engine::Ref<engine::GameObject> _obj;
  bool canSlowTime = false;

  static void Reflect(engine::TypeBuilder<TriggerAnim>& t);

 protected:
  void OnEnabled() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void ShowObject(bool shown);
};
