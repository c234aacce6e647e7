// FuelProgressBarRect: a straight fuel bar driven by the UI slider on its own
// object. Each frame the slider's value is set to the fuel (the slider clamps
// it to its range); the slider's value-changed event, bound in the scene to
// HandleSliderValueChanged, then lays out and colours the layers: the normal
// layer `barFuelFull` ends where the value lies along the slider, the warning
// layer `barFuelLow` ends with it, and the colour shift follows the value.
// See FuelProgressBarBase for visibility and blink.
#pragma once

#include "outcome/fuel_progress_bar_base.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Slider;
}  // namespace engine

namespace Volant {

class FuelProgressBarRect : public FuelProgressBarBase {
 public:
  engine::Ref<engine::Image> barFuelLow;

  virtual void HandleSliderValueChanged();

  static void Reflect(engine::TypeBuilder<FuelProgressBarRect>& t);

 protected:
  void OnStarted() override;
  void OnFrame() override;

  engine::Ref<engine::Slider> _slider;
};

}  // namespace Volant
