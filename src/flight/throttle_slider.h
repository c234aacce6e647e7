// ThrottleSlider: a touch throttle that stays where the thumb leaves it.
// Beside a Slider (0 = idle at the bottom, 1 = full at the top), it
// registers a virtual axis (`axisName`, "Throttle" in the shipped scenes)
// while enabled and writes the slider's value into it when it is enabled
// and whenever the lever moves, so the pilot input reads the lever's
// position until the player moves it again.
// An optional filled `fill` image shows the level and an optional `handle`
// rides on the track at the value's height.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Image;
class RectTransform;
class Slider;
class VirtualAxis;
}  // namespace engine

namespace Volant {

class ThrottleSlider : public engine::Behaviour {
 public:
  std::string axisName = "Throttle";
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::RectTransform> handle;

  // The value the axis carries now (the slider's, 0 without a slider).
  float Value() const;

  static void Reflect(engine::TypeBuilder<ThrottleSlider>& t);

 protected:
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Publish();

  engine::Ref<engine::Slider> _slider;
  std::shared_ptr<engine::VirtualAxis> _axis;
  float _published = -1.0f;
};

}  // namespace Volant
