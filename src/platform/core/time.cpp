/*
 * Advances the scaled and real clocks once per frame and converts scaled time into a number of
 * fixed physics steps. BeginFrame() fills the accumulator that TakePhysicsSteps() drains, so it
 * must run first in a frame. The setters leave the old value in place when given a bad one.
 */
#include "platform/core/time.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace engine {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Error("time scale must be a finite value >= 0, got " + std::to_string(scale));
    return;
  }
  if (scale == timeScale_) return;
  timeScale_ = scale;
  Trace::Number("timescale", scale);
}

void Time::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0001f) {
    Log::Error("fixed step must be at least 0.0001 s, got " + std::to_string(seconds));
    return;
  }
  if (seconds == fixedDeltaTime_) return;
  fixedDeltaTime_ = seconds;
  Trace::Number("fixeddt", seconds);
}

void Time::BeginFrame(double realDelta) {
  ++frameCount_;
  realTime_ += realDelta;
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  // The cap applies before the scale: a 0.5 s frame at scale 2 adds 1/3 * 2, about 0.667 s, while
  // real time still gains 0.5 s.
  double scaled = std::fmin(realDelta, static_cast<double>(kMaximumDeltaTime)) * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
}

int Time::TakePhysicsSteps(int maxSteps) {
  if (timeScale_ == 0.0f) return 0;
  // A tiny epsilon keeps 0.02 s of accumulated 1/50 s frames from missing a
  // step through rounding.
  int steps = 0;
  while (accumulator_ + 1e-9 >= fixedDeltaTime_ && steps < maxSteps) {
    accumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  // Drops the backlog when the step limit is hit: with 0.1 s stored, 0.02 s steps and a limit of
  // 3, the remaining 0.04 s is cleared.
  if (steps == maxSteps && accumulator_ > fixedDeltaTime_) accumulator_ = 0;
  return steps;
}

}  // namespace engine
