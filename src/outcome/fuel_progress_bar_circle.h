// FuelProgressBarCircle: a circular fuel gauge. It draws the amount as the
// fill of its two layers (clamped to 0..1 by the images), or, with
// `decreaseByScaling`, as the unclamped scale (fuel, fuel, 1) of both
// layers' rectangles. See FuelProgressBarBase for visibility, colour and
// blink.
#pragma once

#include "outcome/fuel_progress_bar_base.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class FuelProgressBarCircle : public FuelProgressBarBase {
 public:
  engine::Ref<engine::Image> barFuelLow;
  bool decreaseByScaling = false;

  static void Reflect(engine::TypeBuilder<FuelProgressBarCircle>& t);

 protected:
  void OnStarted() override;
  void OnFrame() override;
};

}  // namespace Volant
