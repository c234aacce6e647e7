#include "platform/input/input_system.h"

#include <memory>

#include "platform/core/engine.h"

namespace engine {

InputSystem& InputSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<InputSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::Set(std::unordered_map<std::string, Edge>& map, std::string_view name, bool held) {
  auto it = map.find(std::string(name));
  if (it == map.end()) it = map.emplace(std::string(name), Edge{}).first;
  Edge& e = it->second;
  if (held && !e.held) e.down = true;
  if (!held && e.held) e.up = true;
  e.held = held;
}

const InputSystem::Edge* InputSystem::Get(const std::unordered_map<std::string, Edge>& map, std::string_view name) {
  auto it = map.find(std::string(name));
  return it == map.end() ? nullptr : &it->second;
}

bool InputSystem::GetKey(std::string_view n) const {
  const Edge* e = Get(keys_, n);
  return e && e->held;
}
bool InputSystem::GetKeyDown(std::string_view n) const {
  const Edge* e = Get(keys_, n);
  return e && e->down;
}
bool InputSystem::GetKeyUp(std::string_view n) const {
  const Edge* e = Get(keys_, n);
  return e && e->up;
}
bool InputSystem::AnyKey() const {
  for (const auto& [k, e] : keys_)
    if (e.held) return true;
  return false;
}
void InputSystem::SetKey(std::string_view n, bool held) { Set(keys_, n, held); }

bool InputSystem::GetButton(std::string_view n) const {
  const Edge* e = Get(buttons_, n);
  return e && e->held;
}
bool InputSystem::GetButtonDown(std::string_view n) const {
  const Edge* e = Get(buttons_, n);
  return e && e->down;
}
bool InputSystem::GetButtonUp(std::string_view n) const {
  const Edge* e = Get(buttons_, n);
  return e && e->up;
}
void InputSystem::SetButton(std::string_view n, bool held) { Set(buttons_, n, held); }

float InputSystem::GetAxis(std::string_view n) const {
  auto it = axes_.find(std::string(n));
  return it == axes_.end() ? 0.0f : it->second;
}
void InputSystem::SetAxis(std::string_view n, float v) { axes_[std::string(n)] = v; }

void InputSystem::FrameEnd() {
  for (auto& [k, e] : keys_) e.down = e.up = false;
  for (auto& [k, e] : buttons_) e.down = e.up = false;
}

}  // namespace engine
