// SlowMotion: the one ease of the game to a near stop, used by the fuel-out
// failure and by the level completion.
//
// The routine runs on real time: each step, k = (real time since the last
// step) × `rate`, tween = Lerp(tween, 0, k) from 1, and the requested time
// scale becomes `startScale` × tween (the same as easing the scale itself
// towards 0 by k); the physics step follows the scale through the engine's
// fixed-step factor. `step(k, tween)` runs after each of these updates, the
// first at once inside the call that starts the routine, then once at the end
// of every frame while tween > 0.1. When tween has fallen to 0.1 the routine
// requests `endScale` and gives the fixed step back, then calls `done` (if set).
//
// A scope guard gives the fixed step back (factor 1, the base step) on every
// exit: the end above, a stop, the end of the host, so no restart or revive
// keeps the slow-down's physics step. An ease that ends before its end also
// requests time scale 1: whatever covers the game at that moment (a crash
// panel, the pause) holds it at 0 on its own. Restoring never depends on what
// the step was when the ease began, so two eases at once cannot leave a
// shortened step behind.
#pragma once

#include <functional>

#include "platform/core/routine.h"

namespace engine {
class Engine;
}

namespace Volant {

struct SlowMotion {
  float rate = 1.0f;        // k per second of real time
  float startScale = 1.0f;  // the requested scale the ease starts from
  float endScale = 0.0f;    // the requested scale once the ease has run its course
};

using SlowMotionStep = std::function<void(float k, float tween)>;

engine::Routine EaseToStop(engine::Engine& engine, SlowMotion ease, SlowMotionStep step, std::function<void()> done);

}  // namespace Volant
