// MenuOperator: the autopilot's finger on the menus. It finds the control a
// player would press for an intent (play, retry, revive) by what the control
// does (the operation its click calls), and presses it the way a finger
// does: a pointer down at the centre of the control, then a pointer up one
// frame later, both routed by the UI system like any touch.
//
// A control counts as pressable only while a player could see and hit it:
// it is interactable, fully faded in, and it is the top-most target at its
// own centre. It must stay pressable for a short dwell (real time) before it
// is pressed, so fades and panel changes settle first, as they would for a
// person.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

namespace Volant::autopilot {

// An operation a control's click may call: "GameManager" / "Retry".
struct ControlAction {
  std::string_view type;
  std::string_view op;
};

class MenuOperator {
 public:
  static constexpr int kPointerId = 0;

  explicit MenuOperator(engine::Engine& engine) : engine_(engine) {
    // A scene's worth of controls, so that gathering them allocates nothing.
    controls_.reserve(128);
    found_.reserve(128);
    for (Matches& m : matches_) {
      m.actions.reserve(8);
      m.controls.reserve(16);
    }
  }

  // Real seconds a control must stay pressable before it is pressed.
  void SetDwell(double seconds) { dwell_ = seconds; }

  // The first control (in scene order) whose click calls one of `actions`
  // and that a player could press now; when `under` is given, only controls
  // below that object. nullptr when there is none.
  engine::Button* FindPressable(const std::vector<ControlAction>& actions,
                                const engine::GameObject* under = nullptr) const;
  // Whether a player could press `button` now, and where.
  bool IsPressable(const engine::Button& button, engine::Vector2* at = nullptr) const;

  // Works towards pressing `button`: returns true in the frame in which the
  // pointer goes down on it (the pointer comes up in the next Update). While
  // a press is under way, or the dwell has not passed, returns false.
  bool Press(engine::Button& button);
  // Finishes a press begun in an earlier frame; call once per frame before
  // anything else. True when it released a pointer this frame.
  bool Update();
  bool Busy() const { return down_; }
  // Drops the gathered controls (the scene is going).
  void Forget();

 private:
  const std::vector<engine::Ref<engine::Button>>& Controls() const;
  // The gathered controls whose click calls one of `actions`, in scene
  // order, worked out again whenever the controls are gathered again.
  const std::vector<engine::Ref<engine::Button>>& Matching(const std::vector<ControlAction>& actions) const;

  // The controls of a few intents at a time (the autopilot asks for a
  // handful, several of them every frame).
  struct Matches {
    std::vector<ControlAction> actions;
    std::vector<engine::Ref<engine::Button>> controls;
    std::uint64_t gathering = 0;  // of controls_; 0: never
  };
  static constexpr int kMatchSlots = 8;

  engine::Engine& engine_;
  double dwell_ = 0.5;
  mutable std::vector<engine::Ref<engine::Button>> controls_;
  mutable std::vector<engine::Button*> found_;  // scratch of the gathering
  mutable double gathered_ = -1e9;
  mutable std::uint64_t gathering_ = 0;  // counts the gatherings
  mutable Matches matches_[kMatchSlots];
  mutable int nextSlot_ = 0;
  engine::Ref<engine::Button> candidate_;
  double candidateSince_ = 0;
  bool down_ = false;
  engine::Vector2 downAt_;
};

}  // namespace Volant::autopilot
