// FuelProgressBarDial: a dial fuel gauge whose hand turns about the forward
// axis to (90 − 180 · fuel) degrees in world space: +90 empty, 0 half, −90
// full, unclamped. See FuelProgressBarBase for visibility, colour and blink.
#pragma once

#include "outcome/fuel_progress_bar_base.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class FuelProgressBarDial : public FuelProgressBarBase {
 public:
  engine::Ref<engine::Image> dialHand;

  static void Reflect(engine::TypeBuilder<FuelProgressBarDial>& t);

 protected:
  void OnStarted() override;
  void OnFrame() override;
};

}  // namespace Volant
