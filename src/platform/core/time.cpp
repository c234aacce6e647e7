/*
 * Advances the game and real clocks once per frame and turns scaled time into a number of fixed
 * physics steps. BeginFrame adds to an accumulator that TakePhysicsSteps drains, so it has to run
 * first for a frame's time to count in that frame. The setters store a request, then trace it only
 * if the value in effect has changed.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace engine {

namespace {
// Keeps the step above zero: with a factor of 0, TakePhysicsSteps would subtract nothing and
// always run to maxSteps.
constexpr float kMinimumFixedStepScale = 0.005f;
}

float Time::FixedDeltaTime() const {
  return fixedDeltaTime_ * fixedStepScale_;
}

bool Time::IsHeld() const {
  return std::any_of(holds_.begin(), holds_.end(), [](const TimeHold* h) { return h->HoldsTime(); });
}

void Time::TraceChanges() {
  float scale = TimeScale();
  if (scale != tracedScale_) {
    tracedScale_ = scale;
    Trace::Number("timescale", scale);
  }
  float step = FixedDeltaTime();
  if (step != tracedFixedStep_) {
    tracedFixedStep_ = step;
    Trace::Number("fixeddt", step);
  }
}

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Error("time scale must be a finite value >= 0, got " + std::to_string(scale));
    return;
  }
  timeScale_ = scale;
  TraceChanges();
}

void Time::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0001f) {
    Log::Error("fixed step must be at least 0.0001 s, got " + std::to_string(seconds));
    return;
  }
  fixedDeltaTime_ = seconds;
  TraceChanges();
}

void Time::SetFixedStepScale(float factor) {
  if (!std::isfinite(factor)) {
    Log::Error("fixed step scale must be finite");
    return;
  }
  fixedStepScale_ = std::clamp(factor, kMinimumFixedStepScale, 1.0f);
  TraceChanges();
}

void Time::AddHold(const TimeHold& hold) {
  if (std::find(holds_.begin(), holds_.end(), &hold) == holds_.end()) holds_.push_back(&hold);
}

void Time::RemoveHold(const TimeHold& hold) {
  holds_.erase(std::remove(holds_.begin(), holds_.end(), &hold), holds_.end());
}

void Time::BeginFrame(double realDelta) {
  ++frameCount_;
  TraceChanges();
  realTime_ += realDelta;
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  // The cap applies before the scale: a 0.5 s frame at scale 0.5 adds about 0.167 s of game time,
  // while real time gains the full 0.5 s.
  double scaled = std::fmin(realDelta, static_cast<double>(kMaximumDeltaTime)) * TimeScale();
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
}

int Time::TakePhysicsSteps(int maxSteps) {
  // Returns before touching the accumulator, so a partial step left from before a freeze still
  // counts afterwards.
  if (TimeScale() == 0.0f) return 0;
  // A tiny epsilon keeps 0.02 s of accumulated 1/50 s frames from missing a
  // step through rounding.
  const double step = FixedDeltaTime();
  int steps = 0;
  while (accumulator_ + 1e-9 >= step && steps < maxSteps) {
    accumulator_ -= step;
    ++steps;
  }
  // Drops a backlog the step limit could not clear. With a 0.02 s step, 0.1 s accumulated and
  // maxSteps 2, the 0.06 s left over is discarded; a remainder of up to one step is kept.
  if (steps == maxSteps && accumulator_ > step) accumulator_ = 0;
  return steps;
}

}  // namespace engine
