// ExitButton: quits the application.
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class ExitButton : public engine::Behaviour {
 public:
  virtual void Activate();

  // Exposes Activate as a named operation, the only member registered for this type.
  static void Reflect(engine::TypeBuilder<ExitButton>& t);
};
