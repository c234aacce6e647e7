// InputDevices: the raw state of the player's devices for the current frame:
// keyboard keys by name, mouse position, motion and buttons, the touches on
// the screen, the device acceleration and a gamepad's axes and buttons.
//
// A backend (the window, the headless script player, a test) feeds it through
// the setters; game code reads it through InputSystem. "Down" and "up" edges,
// mouse motion and touch deltas hold for the frame in which they were fed and
// are cleared by EndFrame, which also drops ended touches and marks the rest
// stationary. Key and button names are case-sensitive ("escape", "space",
// "up", "left", "a", …).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom left, y up
  Vector2 deltaPosition;  // motion fed during this frame
  TouchPhase phase = TouchPhase::Began;
};

// Hash for string-keyed maps that look up by string_view without allocating.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <typename V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

// Held state with the edges of the current frame.
struct InputEdge {
  bool held = false;
  bool down = false;
  bool up = false;
  void Set(bool on) {
    if (on && !held) down = true;
    if (!on && held) up = true;
    held = on;
  }
};

class InputDevices {
 public:
  // Keyboard.
  bool GetKey(std::string_view name) const { return Edge(keys_, name).held; }
  bool GetKeyDown(std::string_view name) const { return Edge(keys_, name).down; }
  bool GetKeyUp(std::string_view name) const { return Edge(keys_, name).up; }
  bool AnyKey() const;
  void SetKey(std::string_view name, bool held) { Slot(keys_, name).Set(held); }

  // Mouse. Motion is the sum of the frame's moves (also of SetMousePosition).
  Vector2 MousePosition() const { return mousePosition_; }
  Vector2 MouseMotion() const { return mouseMotion_; }
  void SetMousePosition(Vector2 position);
  void AddMouseMotion(Vector2 delta) { mouseMotion_ += delta; }
  // Buttons 0 (left), 1 (right), 2 (middle).
  bool GetMouseButton(int button) const { return MouseEdge(button).held; }
  bool GetMouseButtonDown(int button) const { return MouseEdge(button).down; }
  bool GetMouseButtonUp(int button) const { return MouseEdge(button).up; }
  void SetMouseButton(int button, bool held);

  // Touches, in the order the fingers went down.
  const std::vector<Touch>& Touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  // A finger goes down (replacing a touch with the same id), moves, is lifted.
  // Moving or lifting a finger that is not down is ignored (returns false).
  void TouchDown(int fingerId, Vector2 position);
  bool TouchMove(int fingerId, Vector2 position);
  bool TouchUp(int fingerId, Vector2 position);
  // The screen's pixels changed size (a window resized, a page lowering its
  // pixel ratio) under the fingers and the mouse: every position held in
  // pixels is scaled by `factor` (new size / old size) so it names the same
  // spot of the screen. Motion and touch deltas are left as they are.
  void ScalePointers(Vector2 factor);

  // Device acceleration in g, device axes (x right, y up the screen, z out of
  // it); a phone held upright reads (0, -1, 0). Zero: no accelerometer.
  Vector3 Acceleration() const { return acceleration_; }
  void SetAcceleration(Vector3 a) { acceleration_ = a; }

  // Gamepad axes by name ("leftx", "lefty", "rightx", "righty" in [-1, 1],
  // y positive when pushed down; "lefttrigger", "righttrigger" in [0, 1]) and
  // buttons by name ("a", "b", "x", "y", "start", "back", …).
  float GetGamepadAxis(std::string_view name) const;
  void SetGamepadAxis(std::string_view name, float value);
  bool GetGamepadButton(std::string_view name) const { return Edge(pad_, name).held; }
  bool GetGamepadButtonDown(std::string_view name) const { return Edge(pad_, name).down; }
  bool GetGamepadButtonUp(std::string_view name) const { return Edge(pad_, name).up; }
  void SetGamepadButton(std::string_view name, bool held) { Slot(pad_, name).Set(held); }

  void EndFrame();

 private:
  static const InputEdge& Edge(const NameMap<InputEdge>& map, std::string_view name);
  static InputEdge& Slot(NameMap<InputEdge>& map, std::string_view name);
  const InputEdge& MouseEdge(int button) const;
  Touch* FindTouchMutable(int fingerId);

  NameMap<InputEdge> keys_;
  NameMap<InputEdge> pad_;
  NameMap<float> padAxes_;
  Vector2 mousePosition_;
  Vector2 mouseMotion_;
  bool mousePositionKnown_ = false;
  InputEdge mouseButtons_[3];
  std::vector<Touch> touches_;
  Vector3 acceleration_;
};

}  // namespace engine
