// CrossFadeCanvasGroups: swaps one menu panel for another. Activate shows
// toGroup's object at alpha 0 and makes it interactable, makes fromGroup not
// interactable, then fades fromGroup out (deactivating its object at the
// end) and toGroup in, both at `speed` on real time and as routines of this
// component, so the swap also completes while the game is paused.
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class CanvasGroup;
}  // namespace engine

namespace Volant {

class CrossFadeCanvasGroups : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> fromGroup;
  engine::Ref<engine::CanvasGroup> toGroup;
  float speed = 1.0f;

  // Both groups must be set; otherwise an error is logged and nothing changes.
  virtual void Activate();

  static void Reflect(engine::TypeBuilder<CrossFadeCanvasGroups>& t);
};

}  // namespace Volant
