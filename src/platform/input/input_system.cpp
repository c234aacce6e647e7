/*
 * Merges virtual sources with mapped device input at the moment of each read: buttons are ORed,
 * axes compete by magnitude. Nothing merged is stored, so a read depends on device state having
 * been fed before FrameBegin advances the map, and on FrameEnd clearing the edges afterwards.
 */
#include "platform/input/input_system.h"

#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

InputSystem& InputSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<InputSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<InputSystem>(&engine));
}

bool InputSystem::GetButton(std::string_view n) const {
  auto it = buttons_.find(n);
  return (it != buttons_.end() && it->second.held) || map_.Button(devices_, n);
}

// Each source has its own edge, so a mapped press reports down even while a virtual source already
// holds the button.
bool InputSystem::GetButtonDown(std::string_view n) const {
  auto it = buttons_.find(n);
  return (it != buttons_.end() && it->second.down) || map_.ButtonDown(devices_, n);
}

bool InputSystem::GetButtonUp(std::string_view n) const {
  auto it = buttons_.find(n);
  return (it != buttons_.end() && it->second.up) || map_.ButtonUp(devices_, n);
}

void InputSystem::SetButton(std::string_view n, bool held) {
  auto it = buttons_.find(n);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(n), InputEdge{}).first;
  it->second.Set(held);
}

float InputSystem::GetAxis(std::string_view n) const {
  float v = 0.0f;
  if (auto it = axes_.find(n); it != axes_.end()) v = it->second->Value();
  if (mode_ == InputMode::Desktop) {
    float mapped = map_.Axis(n);
    // The strict comparison keeps the virtual value on a tie: virtual 0.3 against mapped -0.8
    // gives -0.8, but -0.5 against 0.5 stays -0.5.
    if (std::fabs(mapped) > std::fabs(v)) v = mapped;
  }
  return v;
}

void InputSystem::SetAxis(std::string_view n, float value) {
  auto it = axes_.find(n);
  if (it == axes_.end()) {
    auto axis = std::make_shared<VirtualAxis>(std::string(n));
    axis->registered_ = true;
    it = axes_.emplace(std::string(n), std::move(axis)).first;
  }
  it->second->Update(value);
}

std::shared_ptr<VirtualAxis> InputSystem::RegisterVirtualAxis(std::string_view n) {
  if (auto it = axes_.find(n); it != axes_.end()) {
    Log::Warning("There is already a virtual axis named " + std::string(n) + " registered.");
    return it->second;
  }
  auto axis = std::make_shared<VirtualAxis>(std::string(n));
  axis->registered_ = true;
  axes_.emplace(std::string(n), axis);
  return axis;
}

void InputSystem::UnregisterVirtualAxis(std::string_view n) {
  auto it = axes_.find(n);
  if (it == axes_.end()) return;
  // Holders may keep the axis alive after the erase, and this flag is how they learn that it is
  // detached.
  it->second->registered_ = false;
  axes_.erase(it);
}

bool InputSystem::AxisExists(std::string_view n) const {
  return axes_.find(n) != axes_.end();
}

const VirtualAxis* InputSystem::FindVirtualAxis(std::string_view n) const {
  auto it = axes_.find(n);
  return it == axes_.end() ? nullptr : it->second.get();
}

void InputSystem::SetMode(InputMode mode) {
  // FrameBegin stops advancing the map outside desktop mode, so a key axis caught part-way would
  // otherwise keep that value until desktop mode returns.
  if (mode != InputMode::Desktop) map_.Release();
  mode_ = mode;
}

bool InputSystem::ParseMode(std::string_view text, InputMode& out) {
  if (text == "mobile") {
    out = InputMode::Mobile;
    return true;
  }
  if (text == "desktop") {
    out = InputMode::Desktop;
    return true;
  }
  return false;
}

void InputSystem::FrameBegin() {
  if (mode_ != InputMode::Desktop) return;
  // Unscaled time keeps key axes moving when game time is slowed or stopped; with no engine the
  // step is zero.
  float dt = engine_ ? engine_->time().UnscaledDeltaTime() : 0.0f;
  map_.Update(devices_, dt);
}

void InputSystem::FrameEnd() {
  devices_.EndFrame();
  // Only the edges are cleared; `held` carries over, so a button stays pressed until SetButton
  // releases it.
  for (auto& [k, e] : buttons_) e.down = e.up = false;
}

}  // namespace engine
