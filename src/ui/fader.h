// Fader: the shared fade of a canvas group's alpha on real time, so fades
// also run while the game is frozen (time scale 0).
//
// A fade moves the alpha by `speed` per second of real time towards 1
// (fadeIn) or 0 until it gets there, then calls onComplete (if set) once.
// Its first step runs inside the call that starts it and only records the
// time; a group already at its target completes in that first step. Two
// fades on one group are not coordinated: each adds its change every frame
// until its own end test holds. A fade whose group is destroyed ends
// without completing. A fade-out makes its group not interactable at its
// first step (the controls of a screen that is leaving take no presses);
// a fade-in leaves the flag to its caller.
#pragma once

#include <functional>

#include "platform/core/routine.h"

namespace engine {
class CanvasGroup;
class Component;
}  // namespace engine

namespace Volant {

class Fader {
 public:
  using Callback = std::function<void()>;

  // The checking form: when `group`'s object is active by its own flag,
  // starts the fade as a routine of `container` (it ends with its host);
  // otherwise does nothing at all, and onComplete is never called.
  static void FadeAlpha(engine::Component& container, engine::CanvasGroup& group, bool fadeIn, float speed,
                        Callback onComplete);
  // The routine form: the fade, not started; no check of the group's state.
  static engine::Routine FadeAlpha(engine::CanvasGroup& group, bool fadeIn, float speed, Callback onComplete);
};

}  // namespace Volant
