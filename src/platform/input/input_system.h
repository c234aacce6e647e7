// InputSystem: the state of the player's devices for the current frame and
// the virtual-input layer of named axes and buttons on top of it.
//
// Devices (keyboard, mouse, touch, accelerometer) are fed by a backend (the
// window) or by the headless script player; game code only reads. Keys are
// named as the game reads them: "escape", "space", "up", "left", "a", "s", …
// "Down" and "Up" edges hold for the frame in which the change was fed and
// are cleared at the end of that frame.
//
// Virtual axes and buttons ("Roll", "Throttle", "Cancel", …) are the game's
// input names. An axis nobody feeds reads 0.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/engine_system.h"

namespace engine {

class Engine;

class InputSystem : public EngineSystem {
 public:
  // The engine's input system, added on first use.
  static InputSystem& Of(Engine& engine);

  // Keyboard.
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  bool AnyKey() const;
  void SetKey(std::string_view name, bool held);

  // Virtual buttons.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  void SetButton(std::string_view name, bool held);

  // Virtual axes, in [-1, 1] by convention (mouse axes may exceed it).
  float GetAxis(std::string_view name) const;
  void SetAxis(std::string_view name, float value);

  void FrameEnd() override;

 private:
  struct Edge {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  static void Set(std::unordered_map<std::string, Edge>& map, std::string_view name, bool held);
  static const Edge* Get(const std::unordered_map<std::string, Edge>& map, std::string_view name);

  std::unordered_map<std::string, Edge> keys_;
  std::unordered_map<std::string, Edge> buttons_;
  std::unordered_map<std::string, float> axes_;
};

}  // namespace engine
