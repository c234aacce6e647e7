#include "outcome/slow_motion.h"

#include "platform/core/engine.h"
#include "platform/core/mathf.h"

namespace Volant {

namespace {

constexpr float kEndTween = 0.1f;

// Gives the fixed step back and requests time scale 1 when the ease ends
// before its course is run (a stop, the end of its host).
class RestorePoint {
 public:
  explicit RestorePoint(engine::Engine& engine) : engine_(engine) {}
  RestorePoint(const RestorePoint&) = delete;
  RestorePoint& operator=(const RestorePoint&) = delete;
  ~RestorePoint() {
    if (dismissed_ || engine_.ShuttingDown()) return;
    engine::Time& time = engine_.time();
    time.SetTimeScale(1.0f);
    time.SetFixedStepScale(1.0f);
  }
  void Dismiss() { dismissed_ = true; }

 private:
  engine::Engine& engine_;
  bool dismissed_ = false;
};

}  // namespace

engine::Routine EaseToStop(engine::Engine& engine, SlowMotion ease, SlowMotionStep step, std::function<void()> done) {
  RestorePoint restore(engine);
  engine::Time& time = engine.time();
  float tween = 1.0f;
  double lastTime = time.RealTime();
  while (tween > kEndTween) {
    double now = time.RealTime();
    float k = static_cast<float>(now - lastTime) * ease.rate;
    lastTime = now;
    tween = engine::math::Lerp(tween, 0.0f, k);
    float scale = ease.startScale * tween;
    time.SetTimeScale(scale);
    time.SetFixedStepScale(scale);
    if (step) step(k, tween);
    co_await engine::EndOfFrame();
  }
  time.SetTimeScale(ease.endScale);
  time.SetFixedStepScale(1.0f);
  restore.Dismiss();
  if (done) done();
}

}  // namespace Volant
