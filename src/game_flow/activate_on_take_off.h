// ActivateOnTakeOff: activates a list of game objects `delay` seconds of
// scaled game time after each take-off event. Listens while active; empty or
// destroyed entries are skipped and active objects stay active.
#pragma once

#include <vector>

#include "common/subscriptions.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class ActivateOnTakeOff : public engine::Behaviour {
 public:
  float delay = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> objectsToActivate;

  static void Reflect(engine::TypeBuilder<ActivateOnTakeOff>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnTakeOff();
  void OnTakeOffCore();
  Subscriptions _subscriptions;
};

}  // namespace Volant
