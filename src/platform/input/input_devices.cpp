/*
 * Collects what backends feed during a frame. Keys, pad buttons and mouse buttons latch their
 * edges in InputEdge records, pointer motion is summed, and each touch carries a phase from Began
 * to Ended. Reads go through Edge, which never inserts, while writes go through Slot, which
 * creates the entry. EndFrame has to come after the frame's readers: it wipes edges, motion and
 * ended touches but keeps held states, positions and pad axis values.
 */
#include "platform/input/input_devices.h"

#include <algorithm>

namespace engine {

namespace {
// Released state that Edge and MouseEdge return by reference for an unknown name or button, so it
// has to outlive every call.
const InputEdge kNoEdge{};
}

const InputEdge& InputDevices::Edge(const NameMap<InputEdge>& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? kNoEdge : it->second;
}

InputEdge& InputDevices::Slot(NameMap<InputEdge>& map, std::string_view name) {
  auto it = map.find(name);
  if (it == map.end()) it = map.emplace(std::string(name), InputEdge{}).first;
  return it->second;
}

bool InputDevices::AnyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& kv) { return kv.second.held; });
}

void InputDevices::SetMousePosition(Vector2 position) {
  // The first report only sets the reference point; otherwise a first position of (400, 300) would
  // count as a jump from the initial one.
  if (mousePositionKnown_) mouseMotion_ += position - mousePosition_;
  mousePosition_ = position;
  mousePositionKnown_ = true;
}

const InputEdge& InputDevices::MouseEdge(int button) const {
  return (button >= 0 && button < 3) ? mouseButtons_[button] : kNoEdge;
}

void InputDevices::SetMouseButton(int button, bool held) {
  if (button >= 0 && button < 3) mouseButtons_[button].Set(held);
}

const Touch* InputDevices::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* InputDevices::FindTouchMutable(int fingerId) {
  return const_cast<Touch*>(FindTouch(fingerId));
}

void InputDevices::TouchDown(int fingerId, Vector2 position) {
  // An id can come back while its ended touch is still listed; removing that entry keeps ids
  // unique and puts the new touch last.
  std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == fingerId; });
  touches_.push_back(Touch{fingerId, position, Vector2{}, TouchPhase::Began});
}

bool InputDevices::TouchMove(int fingerId, Vector2 position) {
  Touch* t = FindTouchMutable(fingerId);
  if (!t || t->phase == TouchPhase::Ended) return false;
  // Added before the position is overwritten, so moves from 10 to 14 to 20 within one frame sum to
  // 10.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A finger that lands and moves in the same frame stays Began, so readers still see the landing.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  return true;
}

bool InputDevices::TouchUp(int fingerId, Vector2 position) {
  Touch* t = FindTouchMutable(fingerId);
  if (!t || t->phase == TouchPhase::Ended) return false;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
  return true;
}

void InputDevices::ScalePointers(Vector2 factor) {
  for (Touch& t : touches_) t.position = {t.position.x * factor.x, t.position.y * factor.y};
  // The next SetMousePosition subtracts this value, so it must be in the new pixels too, or the
  // resize would read as motion.
  mousePosition_ = {mousePosition_.x * factor.x, mousePosition_.y * factor.y};
}

float InputDevices::GetGamepadAxis(std::string_view name) const {
  auto it = padAxes_.find(name);
  return it == padAxes_.end() ? 0.0f : it->second;
}

void InputDevices::SetGamepadAxis(std::string_view name, float value) {
  auto it = padAxes_.find(name);
  if (it == padAxes_.end()) it = padAxes_.emplace(std::string(name), 0.0f).first;
  it->second = value;
}

void InputDevices::EndFrame() {
  for (auto& [name, e] : keys_) e.down = e.up = false;
  for (auto& [name, e] : pad_) e.down = e.up = false;
  for (auto& e : mouseButtons_) e.down = e.up = false;
  mouseMotion_ = {};
  // Ended touches go first, because the loop below would turn them back into Stationary ones.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

}  // namespace engine
