// SliderScripts: mirrors a slider's value into an image's fill amount, once
// at start and on every FillSlider call (bound to the slider's change).
#pragma once

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Slider;
class Image;
}  // namespace engine

class SliderScripts : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> fill;

  void FillSlider();

  static void Reflect(engine::TypeBuilder<SliderScripts>& t);

 protected:
  void OnStarted() override { FillSlider(); }
};
