// Canvas: the root of a UI tree. Its enable switch shows or hides everything
// drawn below it.
#pragma once

#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Canvas : public Behaviour {
 public:
  int sortOrder = 0;

  static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace engine
