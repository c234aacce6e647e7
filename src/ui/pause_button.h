// PauseButton: behind the on-screen pause button; OnClick asks the scene's
// PauseController to pause (nothing when `active` is off or there is none).
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class PauseButton : public engine::Behaviour {
 public:
  bool active = true;

  virtual void OnClick();

  static void Reflect(engine::TypeBuilder<PauseButton>& t);
};

}  // namespace Volant
