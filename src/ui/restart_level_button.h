// RestartLevelButton: runs the game again (time scale 1) and reloads the
// active scene by its name.
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class RestartLevelButton : public engine::Behaviour {
 public:
  virtual void Restart();

  static void Reflect(engine::TypeBuilder<RestartLevelButton>& t);
};

}  // namespace Volant
