// SoundButton: switches all audio off and on through the listener volume
// (0 and exactly 1); the choice is not stored.
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class SoundButton : public engine::Behaviour {
 public:
  virtual void TurnOff();
  virtual void TurnOn();

  static void Reflect(engine::TypeBuilder<SoundButton>& t);
};

}  // namespace Volant
