// InputMap: how the desktop devices (keyboard, mouse, gamepad) feed the
// named axes and buttons of the virtual-input layer. Read from
// assets/input.json:
//
//   {"axes": [
//      {"name": "Roll", "keys": {"negative": ["left", "a"], "positive": ["right", "d"]},
//       "sensitivity": 3, "gravity": 3, "snap": true},
//      {"name": "Roll", "gamepadAxis": "leftx", "deadZone": 0.2},
//      {"name": "Mouse Y", "mouse": "y", "sensitivity": 0.1}],
//    "buttons": [{"name": "Cancel", "keys": ["escape"], "gamepad": ["start"], "mouse": [0]}]}
//
// Axis sources, one per entry (several entries may feed one name; the value
// of largest magnitude wins):
//  - keys: moves towards +1/-1 at `sensitivity` units per second while a
//    positive/negative key is held, back to 0 at `gravity` units per second
//    when none is (gravity 0: it stays, like a lever); with `snap`, pressing
//    the opposite direction jumps to 0 first. Both directions held: 0.
//  - mouse "x" | "y": the frame's mouse motion in pixels times `sensitivity`.
//  - gamepadAxis: the stick or trigger value; inside `deadZone` it reads 0,
//    outside it is rescaled so the value still runs continuously to 1; then
//    times `sensitivity`.
// Every source may set `invert`. Defaults: sensitivity 3 for keys, 0.1 for
// the mouse, 1 for gamepad axes; gravity 3; deadZone 0.001; snap true.
// A button is held while any of its keys, gamepad buttons or mouse buttons is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_devices.h"
#include "platform/scene_io/value.h"

namespace engine {

struct AxisBinding {
  enum class Source { Keys, Mouse, GamepadAxis };
  std::string name;
  Source source = Source::Keys;
  std::vector<std::string> positive;
  std::vector<std::string> negative;
  std::string device;  // mouse "x"/"y", or the gamepad axis name
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  float deadZone = 0.001f;
  bool snap = true;
  bool invert = false;
  float value = 0.0f;  // the keys' current value (state carried over frames)
};

struct ButtonBinding {
  std::string name;
  std::vector<std::string> keys;
  std::vector<std::string> gamepad;
  std::vector<int> mouse;
};

class InputMap {
 public:
  // Parses a map; false with a message naming `source` and the entry.
  static bool Parse(const Value& doc, const std::string& source, InputMap& out, std::string& error);
  static bool LoadFile(const std::string& path, InputMap& out, std::string& error);

  const std::vector<AxisBinding>& Axes() const { return axes_; }
  const std::vector<ButtonBinding>& Buttons() const { return buttons_; }
  void AddAxis(AxisBinding binding) { axes_.push_back(std::move(binding)); }
  void AddButton(ButtonBinding binding) { buttons_.push_back(std::move(binding)); }

  // Advances the key axes by `dt` seconds of real time and recomputes every
  // mapped axis from `devices`.
  void Update(const InputDevices& devices, float dt);
  // The mapped value of an axis after the last Update (0 for a name no entry feeds).
  float Axis(std::string_view name) const;
  bool FeedsAxis(std::string_view name) const;
  // Whether a mapped source of the button is held / went down / went up this frame.
  bool Button(const InputDevices& devices, std::string_view name) const;
  bool ButtonDown(const InputDevices& devices, std::string_view name) const;
  bool ButtonUp(const InputDevices& devices, std::string_view name) const;
  // Returns every key axis to 0 (e.g. when desktop input is switched off).
  void Release();

 private:
  template <typename KeyTest, typename PadTest, typename MouseTest>
  bool AnySource(std::string_view name, KeyTest key, PadTest pad, MouseTest mouse) const;

  std::vector<AxisBinding> axes_;
  std::vector<ButtonBinding> buttons_;
  NameMap<float> values_;
};

}  // namespace engine
