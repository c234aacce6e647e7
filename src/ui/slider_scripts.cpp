/*
 * Copies the slider's value to the image unscaled: a value of 0.25 gives a fill amount of 0.25.
 */
#include "ui/slider_scripts.h"

#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

void SliderScripts::FillSlider() {
  engine::Slider* s = slider.Get();
  engine::Image* f = fill.Get();
  // Does nothing unless both references are live.
  if (s && f) f->SetFillAmount(s->value());
}

void SliderScripts::Reflect(engine::TypeBuilder<SliderScripts>& t) {
  t.Field("slider", &SliderScripts::slider);
  t.Field("fill", &SliderScripts::fill);
  t.Operation("FillSlider", &SliderScripts::FillSlider);
}
