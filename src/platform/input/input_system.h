// InputSystem: the state of the player's devices for the current frame and
// the virtual-input layer of named axes and buttons on top of it.
//
// Devices (keyboard, mouse, touch, accelerometer, gamepad) are fed by a
// backend (the window) or by the headless script player through Devices()
// and the setters below; game code only reads. Keys are named as the game
// reads them: "escape", "space", "up", "left", "a", "s", … "Down" and "Up"
// edges hold for the frame in which the change was fed and are cleared at the
// end of that frame.
//
// Virtual axes and buttons ("Roll", "Throttle", "Cancel", …) are the game's
// input names. An axis or button is fed from two places:
//  - virtual sources: axes registered by scene controls (touch stick, tilt
//    input) or set by scripts, and buttons set by on-screen controls or
//    scripts;
//  - the input map (assets/input.json): keyboard, mouse and gamepad. Mapped
//    axes count in desktop mode only (on a phone the on-screen controls own
//    the axes, and a finger drag that a backend also reports as mouse motion
//    must not move them); mapped buttons count in both modes, since a phone's
//    back key arrives as "escape".
// Reading an axis gives the value of largest magnitude among its sources; a
// name nobody feeds reads 0. A button is held while any source holds it.
// Mapped key axes advance on real time in FrameBegin, after the backends and
// the script player have fed the frame's device state.
//
// The mode is mobile unless set otherwise (the build setting "inputMode").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine_system.h"
#include "platform/input/input_devices.h"
#include "platform/input/input_map.h"
#include "platform/input/virtual_axis.h"

namespace engine {

class Engine;

enum class InputMode { Mobile, Desktop };

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine* engine = nullptr) : engine_(engine) {}

  // The engine's input system, added on first use.
  static InputSystem& Of(Engine& engine);

  // Raw device state, for backends (setters) and for readers of touches,
  // mouse and acceleration.
  InputDevices& Devices() { return devices_; }
  const InputDevices& Devices() const { return devices_; }

  // Keyboard.
  bool GetKey(std::string_view name) const { return devices_.GetKey(name); }
  bool GetKeyDown(std::string_view name) const { return devices_.GetKeyDown(name); }
  bool GetKeyUp(std::string_view name) const { return devices_.GetKeyUp(name); }
  bool AnyKey() const { return devices_.AnyKey(); }
  void SetKey(std::string_view name, bool held) { devices_.SetKey(name, held); }

  // Mouse, touches and acceleration (see InputDevices).
  Vector2 MousePosition() const { return devices_.MousePosition(); }
  Vector2 MouseMotion() const { return devices_.MouseMotion(); }
  const std::vector<Touch>& Touches() const { return devices_.Touches(); }
  Vector3 Acceleration() const { return devices_.Acceleration(); }

  // Virtual buttons: held while a virtual source or a mapped source holds them.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // Sets the virtual source of a button (on-screen control, script).
  void SetButton(std::string_view name, bool held);

  // Virtual axes, in [-1, 1] by convention (mouse axes may exceed it).
  float GetAxis(std::string_view name) const;
  // Sets a virtual axis, registering it first when no control has; the value
  // holds until changed.
  void SetAxis(std::string_view name, float value);

  // Registers a virtual axis under `name`. A name that is already registered
  // keeps its axis: the caller gets that one (and a warning is logged), so two
  // controls that share a name write into one axis.
  std::shared_ptr<VirtualAxis> RegisterVirtualAxis(std::string_view name);
  // Removes the registration; the holders' handles become detached. Unknown
  // names are ignored.
  void UnregisterVirtualAxis(std::string_view name);
  // Whether a virtual axis of that name is registered.
  bool AxisExists(std::string_view name) const;
  const VirtualAxis* FindVirtualAxis(std::string_view name) const;

  InputMode Mode() const { return mode_; }
  // Leaving desktop mode returns the mapped key axes to 0.
  void SetMode(InputMode mode);
  // "mobile" / "desktop"; false for anything else.
  static bool ParseMode(std::string_view text, InputMode& out);

  InputMap& Map() { return map_; }
  void SetMap(InputMap map) { map_ = std::move(map); }

  void FrameBegin() override;
  void FrameEnd() override;

 private:
  Engine* engine_;
  InputDevices devices_;
  InputMap map_;
  InputMode mode_ = InputMode::Mobile;
  NameMap<std::shared_ptr<VirtualAxis>> axes_;
  NameMap<InputEdge> buttons_;
};

}  // namespace engine
