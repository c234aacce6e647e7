// SimplePropellerAnimator: spins the plane's propeller in proportion to the
// flight model's throttle: maxRpm × throttle × RPM_TO_DPS degrees per second
// of scaled time, about the propeller's local y axis (or x with
// `rotateAroundX`). A negative throttle turns it backwards. It needs the
// AeroplaneController on its own object; without it, or without a
// propeller, it does nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}
namespace Aeroplane {
class AeroplaneController;
}

namespace Volant {

class SimplePropellerAnimator : public engine::Behaviour {
 public:
  static constexpr float RPM_TO_DPS = 60.0f;

  engine::Ref<engine::GameObject> propellerModel;
  float maxRpm = 2000.0f;
  bool rotateAroundX = false;

  static void Reflect(engine::TypeBuilder<SimplePropellerAnimator>& t);

 protected:
  void OnLoaded() override;
  void OnFrame() override;

 private:
  engine::Ref<Aeroplane::AeroplaneController> _airplane;
};

}  // namespace Volant
