#include "autopilot/novice_hands.h"

#include <algorithm>

#include "flight/airplane_touch_control.h"
#include "flight/throttle_slider.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Volant::autopilot {

namespace {
constexpr int kStickFinger = 41;
constexpr int kThrottleFinger = 42;
// Stick reach per second the thumb slides (as fast as a key eases in).
constexpr float kThumbSpeed = 3.0f;
// A newcomer soon learns that the touch stick's rim is a steep bank and a
// steep climb: the thumb pushes it about two fifths of its reach to the
// side and a fifth up or down (about 30 and 15 degrees on the shipped plane).
constexpr float kMaxRollPush = 0.38f;
constexpr float kMaxPitchPush = 0.19f;

// The stick that feeds "Roll" (the steering stick).
// `sticks` is the caller's scratch list (kept, so a search allocates nothing).
AirplaneTouchControl* SteeringStick(engine::Engine& engine, std::vector<AirplaneTouchControl*>& sticks) {
  sticks.clear();
  engine.FindAll(sticks);
  for (AirplaneTouchControl* s : sticks)
    if (s->IsActiveAndEnabled() && s->horizontalAxisName == "Roll") return s;
  return nullptr;
}
}  // namespace

void NoviceHands::SetKey(const char* name, bool held, bool& state) {
  if (held == state) return;
  state = held;
  engine::InputSystem::Of(engine_).SetKey(name, held);
}

void NoviceHands::Apply(const NoviceHold& hold) {
  if (engine::InputSystem::Of(engine_).Mode() == engine::InputMode::Desktop)
    Keys(hold);
  else
    Touch(hold);
}

void NoviceHands::Keys(const NoviceHold& hold) {
  SetKey("left", hold.roll < 0, left_);
  SetKey("right", hold.roll > 0, right_);
  // The "Pitch" axis: "up" is its positive (nose down) key.
  SetKey("up", hold.pitch > 0, up_);
  SetKey("down", hold.pitch < 0, down_);
  SetKey("left shift", hold.throttleUp, shift_);
}

void NoviceHands::Touch(const NoviceHold& hold) {
  engine::InputSystem& input = engine::InputSystem::Of(engine_);
  engine::UiSystem& ui = engine::UiSystem::Of(engine_);
  engine::Vector2 screen = ui.ScreenSize();

  // The throttle lever: down on it, slide to the top, let go.
  if (hold.throttleUp || throttleStage_ > 0) {
    if (throttleStage_ == 0) {
      if (ThrottleSlider* lever = engine_.FindFirst<ThrottleSlider>();
          lever && engine::ui::ScreenCenter(lever->gameObject(), screen, throttleAt_)) {
        input.Devices().TouchDown(kThrottleFinger, throttleAt_);
        ui.PointerDown(kThrottleFinger, throttleAt_);
        throttleStage_ = 1;
      }
    } else if (throttleStage_ == 1) {
      throttleAt_.y = screen.y;  // past the top of the track: full
      input.Devices().TouchMove(kThrottleFinger, throttleAt_);
      ui.PointerMove(kThrottleFinger, throttleAt_);
      throttleStage_ = 2;
    } else if (throttleStage_ == 2) {
      input.Devices().TouchUp(kThrottleFinger, throttleAt_);
      ui.PointerUp(kThrottleFinger, throttleAt_);
      throttleStage_ = 3;
    }
  }

  AirplaneTouchControl* stick = SteeringStick(engine_, sticks_);
  if (!stick) return;
  // The thumb slides out towards the held direction and back towards the
  // middle at the pace a key eases in and out, and lifts once it is back.
  float step = kThumbSpeed * engine_.time().UnscaledDeltaTime();
  auto slide = [step](float from, float to) {
    return from < to ? std::min(to, from + step) : std::max(to, from - step);
  };
  thumb_.x = slide(thumb_.x, static_cast<float>(hold.roll) * kMaxRollPush);
  thumb_.y = slide(thumb_.y, static_cast<float>(-hold.pitch) * kMaxPitchPush);
  bool want = thumb_.x != 0 || thumb_.y != 0;
  if (!want) {
    if (stickDown_) {
      input.Devices().TouchUp(kStickFinger, stickAt_);
      ui.PointerUp(kStickFinger, stickAt_);
      stickDown_ = false;
    }
    return;
  }
  if (!stickDown_) {
    // The thumb goes down on the stick's resting place (the middle of its
    // area when it has none).
    engine::GameObject& area = stick->gameObject();
    engine::Transform* rest = area.transform().Find("RestBase");
    if (!engine::ui::ScreenCenter(rest ? rest->gameObject() : area, screen, stickCentre_)) return;
    stickAt_ = stickCentre_;
    input.Devices().TouchDown(kStickFinger, stickAt_);
    ui.PointerDown(kStickFinger, stickAt_);
    stickDown_ = true;
  }
  // Dragging up on the screen is a negative "Pitch" (nose up); the push
  // stays inside the stick's reach, where it reads as it is.
  engine::Vector2 to = stickCentre_ + thumb_ * stick->maxHandleDistance;
  if ((to - stickAt_).SqrMagnitude() > 0.01f) {
    stickAt_ = to;
    input.Devices().TouchMove(kStickFinger, stickAt_);
    ui.PointerMove(kStickFinger, stickAt_);
  }
}

void NoviceHands::Release() {
  Keys(NoviceHold{});
  engine::InputSystem& input = engine::InputSystem::Of(engine_);
  engine::UiSystem& ui = engine::UiSystem::Of(engine_);
  // The thumb would slide back over a few frames; a release lifts it now.
  if (stickDown_) {
    input.Devices().TouchUp(kStickFinger, stickAt_);
    ui.PointerUp(kStickFinger, stickAt_);
    stickDown_ = false;
  }
  if (throttleStage_ == 1 || throttleStage_ == 2) {
    input.Devices().TouchUp(kThrottleFinger, throttleAt_);
    ui.PointerUp(kThrottleFinger, throttleAt_);
  }
  throttleStage_ = 0;
  thumb_ = {};
}

}  // namespace Volant::autopilot
