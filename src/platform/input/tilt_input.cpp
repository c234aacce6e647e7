/*
 * Registers a named axis on enabling, rewrites it from the current acceleration each frame and
 * gives it up on disabling. The shared handle links these steps and is empty while the control is
 * disabled.
 */
#include "platform/input/tilt_input.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

float TiltInput::TiltAngle(Vector3 a, AxisOptions axis) {
  if (a == Vector3::Zero()) return 0.0f;
  // Acceleration (0, -1, 0) gives atan2(0, 1), which is 0 degrees; (1, -1, 0) about the forward
  // axis gives 45.
  float radians = axis == ForwardAxis ? std::atan2(a.x, -a.y) : std::atan2(a.z, -a.y);
  return math::Clamp(radians * math::kRadToDeg, -180.0f, 180.0f);
}

float TiltInput::CurrentValue() const {
  Vector3 a = InputSystem::Of(engine()).Acceleration();
  // A full angle of zero would divide by zero, and a negative one would reverse the axis.
  if (a == Vector3::Zero() || fullTiltAngle <= 0.0f) return 0.0f;
  // With a full angle of 25 and no offset, 10 degrees gives 0.4 and 40 degrees clamps to 1.
  return math::Clamp((TiltAngle(a, tiltAroundAxis) + centreAngleOffset) / fullTiltAngle, -1.0f, 1.0f);
}

void TiltInput::OnEnabled() {
  axis_ = InputSystem::Of(engine()).RegisterVirtualAxis(axisName);
  axis_->Update(CurrentValue());
}

void TiltInput::OnFrame() {
  if (axis_) axis_->Update(CurrentValue());
}

void TiltInput::OnDisabled() {
  InputSystem& input = InputSystem::Of(engine());
  // Only our own registration: a control that shares the name keeps its axis.
  if (axis_ && axis_->Registered() && input.FindVirtualAxis(axis_->Name()) == axis_.get())
    input.UnregisterVirtualAxis(axis_->Name());
  axis_.reset();
}

void TiltInput::Reflect(TypeBuilder<TiltInput>& t) {
  t.Field("axisName", &TiltInput::axisName);
  t.Field("tiltAroundAxis", &TiltInput::tiltAroundAxis);
  t.Field("fullTiltAngle", &TiltInput::fullTiltAngle);
  t.Field("centreAngleOffset", &TiltInput::centreAngleOffset);
  t.ReadOnly("value", [](const TiltInput& c) { return c.axis_ ? c.axis_->Value() : 0.0f; });
}

}  // namespace engine
