// ParentManager: the bootstrap of the start scene. The first instance lives
// for the whole run of the app and loads the level scene that belongs to the
// stored level; a later copy removes itself at once and loads nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class ParentManager : public engine::Behaviour {
 public:
  // The single live instance; empty until the first instance is loaded.
  static inline engine::Ref<ParentManager> i;

  // Starts an asynchronous, replacing load of scene 2 when the stored level
  // (StoredLevel: one outside the game reads as 0) is odd,
  // scene 1 when it is even. Returns at once.
  void SceneInit();

  static void Reflect(engine::TypeBuilder<ParentManager>& t);

 protected:
  void OnLoaded() override;
};
