// VirtualAxis: one named axis of the virtual-input layer, created and fed by
// a scene control (touch stick, tilt input) or by a script.
//
// The input system owns the registration; the control keeps a shared handle
// and writes its value with Update. Once the axis is unregistered the handle
// stays valid but detached: updates no longer reach readers of the name, so
// a control that outlives its registration can never write into an axis that
// another control has registered since.
#pragma once

#include <string>

namespace engine {

class VirtualAxis {
 public:
  explicit VirtualAxis(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  float Value() const { return value_; }
  void Update(float value) { value_ = value; }
  // False once the axis has been unregistered from the input system.
  bool Registered() const { return registered_; }

 private:
  friend class InputSystem;
  std::string name_;
  float value_ = 0.0f;
  bool registered_ = false;
};

}  // namespace engine
