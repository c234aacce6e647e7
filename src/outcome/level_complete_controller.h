// LevelCompleteController: leaves a level completed through its pickups by
// loading the next scene of the build (or, with `restartCurrentScene`, the
// same scene again). In the build's last scene it pauses the game and logs
// an error instead of loading.
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class LevelCompleteController : public engine::Behaviour {
 public:
  bool restartCurrentScene = false;

  virtual void HandleLevelComplete();

  static void Reflect(engine::TypeBuilder<LevelCompleteController>& t);
};

}  // namespace Volant
