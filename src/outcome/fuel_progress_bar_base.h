// FuelProgressBarBase: the frame shared by the three fuel gauges.
//
// A gauge finds the scene's FuelController at start (without one it logs an
// error, disables itself and draws nothing), starts invisible (its own
// CanvasGroup at alpha 0) and fades in and out (Fader, real time, speed 1)
// with take-off, pause, unpause, a granted revive and the empty tank. Each
// frame the concrete gauge draws the amount; below `blendStart` the normal
// layer `barFuelFull` turns transparent, fully so at `blendEnd` (the alpha is
// not clamped, and above `blendStart` it keeps its last value); below a
// quarter tank, while time runs, the group blinks between 0.25 and 1 on
// scaled game time, and the first frame at or above a quarter sets it back
// to 1.
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace Volant {

class FuelController;

class FuelProgressBarBase : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> barFuelFull;
  float blendStart = 0.5f;
  float blendEnd = 0.2f;

  bool IsBlinking() const { return _isBlinking; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  // False when the gauge has disabled itself for want of a fuel model.
  bool StartGauge();
  // The colour shift of the normal layer for an amount.
  void BlendFullLayer(float amount);
  void Blink(float fuel);
  float Fuel() const;

  engine::Ref<FuelController> _fuelController;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _blinkStartTime = 0.0f;
  bool _isBlinking = false;

 private:
  void FadeIn();
  void FadeOut();
  void Fade(bool in);
  Subscriptions _subscriptions;
};

}  // namespace Volant
