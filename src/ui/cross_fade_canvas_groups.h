// CrossFadeCanvasGroups: swaps one menu panel for another. Activate shows
// toGroup's object at alpha 0 and makes it interactable, makes fromGroup not
// interactable, then fades fromGroup out (deactivating its object at the
// end) and toGroup in, both at `speed` on real time and as routines of this
// component, so the swap also completes while the game is paused.
//
// A swap takes over its two groups: a fade still running on either of them
// from an earlier swap (of this or another cross-fade, e.g. Back pressed while
// Help still fades in) is ended first, so two fades never pull one group in
// opposite directions and an old fade-out never hides a panel shown again.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/routine.h"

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

 private:
  struct Owner {
    engine::Ref<CrossFadeCanvasGroups> host;
    engine::RoutineHandle fade;
  };
  // The swap fading each group now, by the group's instance id.
  static inline std::unordered_map<std::uint64_t, Owner> owners_;
  void TakeOver(engine::CanvasGroup& group, engine::RoutineHandle fade);
  static void EndFadeOf(const engine::CanvasGroup& group);
};

}  // namespace Volant
