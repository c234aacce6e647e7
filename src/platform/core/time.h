// Time: the engine's clocks. Owned by the Engine; read by every component.
//
// - Scaled game time advances by the real frame duration times the time scale;
//   at time scale 0 it stands still and no physics step runs.
// - Real time since start advances by the real frame duration whatever the
//   time scale (headless: exactly 1/fps per frame).
// - Inside a physics step, DeltaTime() reads the fixed step.
//
// The time scale is a request plus holds. SetTimeScale() sets the requested
// scale; a TimeHold (a menu that covers the game, the pause state) keeps the
// scale in effect at 0 for as long as it holds, whatever is requested.
// TimeScale() is the scale in effect and is what every clock uses, so no
// writer of the scale can run the game while something holds it. Holds are
// asked at every read, so a hold takes effect the moment it starts holding.
//
// The fixed step is a base step (SetFixedDeltaTime) times a slow-motion
// factor (SetFixedStepScale, 1 by default), so a slow-down can shorten the
// physics step with the time scale and give it back without remembering
// what the step was: putting the factor back to 1 always restores the base.
//
// Changes of the scale in effect and of the fixed step are reported to the
// trace ("timescale", "fixeddt"); a change that comes from a hold is reported
// at the start of the next frame at the latest.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A reason to keep game time frozen. The engine asks HoldsTime() whenever it
// reads the time scale; an implementation must be cheap and must not change
// game state. A hold must be removed (Time::RemoveHold) before it is destroyed.
class TimeHold {
 public:
  virtual ~TimeHold() = default;
  virtual bool HoldsTime() const = 0;
};

class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  // Longest stretch of scaled time one frame may simulate; the rest is dropped
  // so a slow frame cannot snowball into ever more physics steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  double GameTime() const { return time_; }
  float TimeF() const { return static_cast<float>(time_); }
  double RealTime() const { return realTime_; }
  float DeltaTime() const { return inPhysicsStep_ ? FixedDeltaTime() : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The base step times the slow-motion factor.
  float FixedDeltaTime() const;
  float BaseFixedDeltaTime() const { return fixedDeltaTime_; }
  float FixedStepScale() const { return fixedStepScale_; }
  // The scale in effect: 0 while a hold holds, else the requested scale.
  float TimeScale() const { return IsHeld() ? 0.0f : timeScale_; }
  float RequestedTimeScale() const { return timeScale_; }
  bool IsHeld() const;
  std::int64_t FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  // Sets the requested scale. Negative or non-finite values are rejected
  // (logged, unchanged).
  void SetTimeScale(float scale);
  // Sets the base step. Values below 0.0001 s or non-finite are rejected
  // (logged, unchanged).
  void SetFixedDeltaTime(float seconds);
  // Sets the slow-motion factor of the fixed step, clamped to [0.005, 1]
  // (a step never falls below 0.0001 s at the default base); non-finite
  // values are rejected.
  void SetFixedStepScale(float factor);

  // Registers a hold; adding one twice registers it once.
  void AddHold(const TimeHold& hold);
  void RemoveHold(const TimeHold& hold);
  std::size_t HoldCount() const { return holds_.size(); }

  // Engine-side: start a frame that lasted `realDelta` seconds.
  void BeginFrame(double realDelta);
  // Engine-side: number of physics steps due this frame (consumes the accumulator).
  int TakePhysicsSteps(int maxSteps);
  void SetInPhysicsStep(bool v) { inPhysicsStep_ = v; }
  double FixedTime() const { return fixedTime_; }
  void AdvanceFixedTime() { fixedTime_ += FixedDeltaTime(); }

 private:
  void TraceChanges();

  double time_ = 0;
  double realTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  float fixedStepScale_ = 1;
  float timeScale_ = 1;
  float tracedScale_ = 1;
  float tracedFixedStep_ = kDefaultFixedDeltaTime;
  std::int64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
  std::vector<const TimeHold*> holds_;
};

}  // namespace engine
