// Time: the engine's clocks. Owned by the Engine; read by every component.
//
// - Scaled game time advances by the real frame duration times the time scale;
//   at time scale 0 it stands still and no physics step runs.
// - Real time since start advances by the real frame duration whatever the
//   time scale (headless: exactly 1/fps per frame).
// - Inside a physics step, DeltaTime() reads the fixed step.
// Changes of the time scale and of the fixed step are reported to the trace.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  // Longest stretch of scaled time one frame may simulate; the rest is dropped
  // so a slow frame cannot snowball into ever more physics steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  double GameTime() const { return time_; }
  float TimeF() const { return static_cast<float>(time_); }
  double RealTime() const { return realTime_; }
  float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  std::int64_t FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  // Negative or non-finite values are rejected (logged, unchanged).
  void SetTimeScale(float scale);
  // Values below 0.0001 s or non-finite are rejected (logged, unchanged).
  void SetFixedDeltaTime(float seconds);

  // Engine-side: start a frame that lasted `realDelta` seconds.
  void BeginFrame(double realDelta);
  // Engine-side: number of physics steps due this frame (consumes the accumulator).
  int TakePhysicsSteps(int maxSteps);
  void SetInPhysicsStep(bool v) { inPhysicsStep_ = v; }
  double FixedTime() const { return fixedTime_; }
  void AdvanceFixedTime() { fixedTime_ += fixedDeltaTime_; }

 private:
  double time_ = 0;
  double realTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  float timeScale_ = 1;
  std::int64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
