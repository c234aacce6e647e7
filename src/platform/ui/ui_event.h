// UiEvent: what a UI control does when it is used (a button's click, a
// toggle's or slider's value change): an ordered list of persistent calls
// authored in the scene, then the listeners code added at run time.
//
// A persistent call is written in a scene file as
//   {"target": "Canvas/Menu", "type": "GameManager", "op": "StartGame", "args": [...]}
// and invokes the named operation (through the type registry) on the first
// component of that registered type on the target object. With "args" the
// call passes exactly those values; without "args" a call to an operation
// that takes one parameter receives the event's own value (the toggle's
// bool, the slider's float), and otherwise the operation is called with no
// argument. The type "GameObject" addresses the target object itself; its
// one operation is SetActive (a bool). Calls are checked when the scene is read (target, type,
// component, operation, argument count) and again when invoked; a call that
// fails at invocation logs an error naming the control and the call, and the
// remaining calls still run. Invocation walks a snapshot of the lists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/scene_io/field_codec.h"
#include "platform/scene_io/value.h"

namespace engine {

struct PersistentCall {
  Ref<GameObject> target;
  std::string targetPath;  // as authored, for messages
  std::string type;
  std::string op;
  std::vector<Value> args;
  bool hasArgs = false;

  // "GameManager.StartGame on 'GameManager'".
  std::string Describe() const;
};

class UiEvent {
 public:
  using Listener = std::function<void(const Value&)>;

  std::vector<PersistentCall> calls;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Runs every call and listener with the event's value (null for a click).
  // `source` names the control in error messages.
  void Invoke(const Value& value, const GameObject& source) const;

 private:
  // Shared with the snapshot of an invocation under way.
  std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
  int nextId_ = 1;
};

template <>
struct FieldCodec<UiEvent> {
  static std::string Read(const Value& v, UiEvent& out, ReadContext& ctx);
  static Value Write(const UiEvent& e);
};

}  // namespace engine
