// TiltInput: a scene control that turns the device's attitude, read from its
// acceleration, into a virtual axis.
//
// The tilt angle is measured about the device's forward axis (roll the phone
// like a steering wheel: atan2(x, -y)) or about its sideways axis (tip it
// towards or away from you: atan2(z, -y)), in degrees. The axis value is
// (angle + centreAngleOffset) / fullTiltAngle, clamped to [-1, 1]: the
// centre-angle offset is the neutral angle, so calibrating sets it to minus
// the current angle. With no accelerometer (zero acceleration) the axis
// reads 0. The axis is registered while the control is enabled and updated
// every frame.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {

template <typename T>
class TypeBuilder;
class VirtualAxis;

class TiltInput : public Behaviour {
 public:
  enum AxisOptions { ForwardAxis = 0, SidewaysAxis = 1 };

  std::string axisName = "Horizontal";
  AxisOptions tiltAroundAxis = ForwardAxis;
  float fullTiltAngle = 25.0f;     // degrees that give a full value
  float centreAngleOffset = 0.0f;  // degrees added to the measured angle

  // The device's tilt about `axis` in degrees, in [-180, 180]; 0 for the zero vector.
  static float TiltAngle(Vector3 acceleration, AxisOptions axis);
  float CurrentValue() const;

  static void Reflect(TypeBuilder<TiltInput>& t);

 protected:
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<VirtualAxis> axis_;
};

}  // namespace engine
