/*
 * Finds scene buttons by the operations their clicks call and presses them through the UI system's
 * pointer. A search runs from Controls through Matching to FindPressable: the button list and its
 * matches are cached, while visibility and hit tests run afresh on each call. The gathering number
 * ties the two caches together, since a match list stamped with another number is rebuilt. A press
 * spans frames: repeated Press calls on the same button run out the dwell and put the pointer
 * down, and the next Update lifts it.
 */
#include "autopilot/menu_operator.h"

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Volant::autopilot {

namespace {

bool Calls(const engine::Button& b, const std::vector<ControlAction>& actions) {
  for (const engine::PersistentCall& call : b.onClick.calls)
    for (const ControlAction& a : actions)
      if (call.type == a.type && call.op == a.op) return true;
  return false;
}

bool IsBelow(const engine::GameObject& go, const engine::GameObject& ancestor) {
  return &go == &ancestor || go.transform().IsChildOf(&ancestor.transform());
}

// A player sees a control once its own graphic is drawn fully opaque; one
// that is still fading in is left alone until the fade ends.
bool FullyShown(const engine::Button& b) {
  // Reused from call to call (the autopilot runs on the main thread).
  static std::vector<engine::Graphic*> graphics;
  graphics.clear();
  b.gameObject().GetComponents(graphics);
  // Child graphics count only when the button's object carries none itself.
  if (graphics.empty()) b.gameObject().GetComponentsInChildren(graphics);
  for (const engine::Graphic* g : graphics)
    if (g->raycastTarget && g->DrawnAlpha() >= 0.95f) return true;
  return false;
}

}  // namespace

bool MenuOperator::IsPressable(const engine::Button& button, engine::Vector2* at) const {
  if (!button.IsAlive() || !button.IsInteractable() || !FullyShown(button)) return false;
  engine::UiSystem& ui = engine::UiSystem::Of(engine_);
  engine::Vector2 centre;
  if (!engine::ui::ScreenCenter(button.gameObject(), ui.ScreenSize(), centre)) return false;
  // Anything else on top at the centre, such as a panel, makes the button unpressable.
  if (ui.TargetAt(centre) != &button) return false;
  if (at) *at = centre;
  return true;
}

void MenuOperator::Forget() {
  controls_.clear();
  // A time this far back makes the next Controls call gather at once. A pointer that is down stays
  // down until Update lifts it.
  gathered_ = -1e9;
  ++gathering_;
  candidate_ = {};
}

const std::vector<engine::Ref<engine::Button>>& MenuOperator::Controls() const {
  double now = engine_.time().RealTime();
  // A button created just after a gathering can go unnoticed for up to a second.
  if (now - gathered_ >= 1.0) {
    gathered_ = now;
    found_.clear();
    engine_.FindAll(found_, true);
    controls_.assign(found_.begin(), found_.end());
    ++gathering_;
  }
  return controls_;
}

const std::vector<engine::Ref<engine::Button>>& MenuOperator::Matching(
    const std::vector<ControlAction>& actions) const {
  // This comes first because it may raise gathering_, which is compared below.
  const std::vector<engine::Ref<engine::Button>>& controls = Controls();
  auto same = [&](const std::vector<ControlAction>& a) {
    if (a.size() != actions.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (a[k].type != actions[k].type || a[k].op != actions[k].op) return false;
    return true;
  };
  Matches* slot = nullptr;
  for (Matches& m : matches_)
    if (m.gathering != 0 && same(m.actions)) slot = &m;
  if (!slot) {
    // Slots are reused in turn, so a returned list holds only until its slot is refilled.
    slot = &matches_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % kMatchSlots;
    // This copies the views, not their text, so the strings behind them must outlive the slot.
    slot->actions.assign(actions.begin(), actions.end());
    slot->gathering = 0;
  }
  if (slot->gathering != gathering_) {
    slot->gathering = gathering_;
    slot->controls.clear();
    for (const auto& ref : controls)
      if (const engine::Button* b = ref.Get(); b && Calls(*b, actions)) slot->controls.push_back(ref);
  }
  return slot->controls;
}

engine::Button* MenuOperator::FindPressable(const std::vector<ControlAction>& actions,
                                            const engine::GameObject* under) const {
  for (const auto& ref : Matching(actions)) {
    engine::Button* b = ref.Get();
    // A button may have been destroyed since the gathering.
    if (!b || (under && !IsBelow(b->gameObject(), *under))) continue;
    if (IsPressable(*b)) return b;
  }
  return nullptr;
}

bool MenuOperator::Press(engine::Button& button) {
  if (down_) return false;
  engine::Vector2 at;
  if (!IsPressable(button, &at)) {
    candidate_ = {};
    return false;
  }
  double now = engine_.time().RealTime();
  // Switching to another button restarts the dwell, as does a moment of being unpressable above.
  // With a dwell of 0.5, a button first tried at 10.0 goes down on the first call from 10.5 on.
  if (candidate_.Get() != &button) {
    candidate_ = engine::Ref<engine::Button>(&button);
    candidateSince_ = now;
  }
  if (now - candidateSince_ < dwell_) return false;
  candidate_ = {};
  engine::Trace::Begin("autopilot").Str("op", "press").Str("object", button.gameObject().Path()).End();
  down_ = true;
  downAt_ = at;
  engine::UiSystem::Of(engine_).PointerDown(kPointerId, at);
  return true;
}

bool MenuOperator::Update() {
  if (!down_) return false;
  down_ = false;
  // The release uses the stored point, even if the button has moved since.
  engine::UiSystem::Of(engine_).PointerUp(kPointerId, downAt_);
  return true;
}

}  // namespace Volant::autopilot
