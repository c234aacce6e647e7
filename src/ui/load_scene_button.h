// LoadSceneButton: loads the scene named `sceneName` in place of the loaded
// scenes; the time scale is left as it is.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class LoadSceneButton : public engine::Behaviour {
 public:
  std::string sceneName;

  virtual void OnClick();

  static void Reflect(engine::TypeBuilder<LoadSceneButton>& t);
};
