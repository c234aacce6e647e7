/*
 * Runs, reads and writes the calls and listeners of a UI event. Read resolves each target and
 * checks its call while the scene loads; Invoke copies both lists into a pooled snapshot, checks
 * each call again, runs the calls in order and then the listeners. Check and FindOfType are shared
 * by loading and invoking, so both apply the same rules. The snapshot pool is per thread and
 * relies on leases ending in the reverse of the order they began.
 */
#include "platform/ui/ui_event.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

// Resolves paths for operation arguments at invocation. The active scene is searched first, so it
// wins when the same path exists in the persistent scene too.
class LoadedScenes : public ReadContext {
 public:
  explicit LoadedScenes(Engine& e) : engine_(e) {}
  GameObject* ResolveObject(std::string_view path) override {
    if (GameObject* go = engine_.ActiveScene().FindPath(path)) return go;
    return engine_.PersistentScene().FindPath(path);
  }

 private:
  Engine& engine_;
};

Component* FindOfType(const GameObject& go, const TypeInfo& type) {
  // Skips components that are no longer alive, so a dead one does not hide a live one of the same
  // type behind it.
  for (const auto& c : go.Components())
    if (c->IsAlive() && type.isInstance(*c)) return c.get();
  return nullptr;
}

constexpr const char* kObjectType = "GameObject";

// A call on the object itself: "GameObject" / "SetActive" with a bool.
std::string CheckObjectCall(const PersistentCall& call) {
  if (call.op != "SetActive") return "type 'GameObject' has no operation '" + call.op + "' (only SetActive)";
  // A call without args passes here, since the event's value is not known yet; Invoke tests that
  // value for a bool.
  if (call.hasArgs && (call.args.size() != 1 || !call.args[0].IsBool()))
    return "GameObject.SetActive takes one argument, true or false";
  return {};
}

// Checks a call against the registry; empty when it can be made.
std::string Check(const PersistentCall& call, const GameObject& target) {
  if (call.type == kObjectType) return CheckObjectCall(call);
  const TypeInfo* type = TypeRegistry::Instance().Find(call.type);
  if (!type) return "unknown component type '" + call.type + "'";
  if (!FindOfType(target, *type)) return "object '" + call.targetPath + "' has no " + call.type;
  if (!type->FindOperation(call.op)) return "type '" + call.type + "' has no operation '" + call.op + "'";
  // Without args, an operation taking none or one is accepted, because the event's value can fill
  // a single parameter. One that takes only two needs args written out.
  if (call.hasArgs) {
    if (!type->FindOperation(call.op, static_cast<int>(call.args.size())))
      return "operation '" + call.op + "' does not take " + std::to_string(call.args.size()) + " argument(s)";
  } else if (!type->FindOperation(call.op, 0) && !type->FindOperation(call.op, 1)) {
    return "operation '" + call.op + "' needs \"args\"";
  }
  return {};
}

}  // namespace

std::string PersistentCall::Describe() const {
  return type + "." + op + " on '" + targetPath + "'";
}

int UiEvent::AddListener(Listener listener) {
  // Held by shared_ptr so that a listener which removes itself while running stays alive until the
  // snapshot lets go of it.
  listeners_.emplace_back(nextId_, std::make_shared<const Listener>(std::move(listener)));
  return nextId_++;
}

void UiEvent::RemoveListener(int id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->first == id) {
      // Erasing keeps the others in the order they were added. An invocation already under way
      // still runs the removed listener from its snapshot.
      listeners_.erase(it);
      return;
    }
  }
}

namespace {

// The snapshots of one invocation. Invocations nest (a call may use another
// control), so there is one set per depth, kept from one invocation to the
// next: once they have held the largest lists, copying into them reuses their
// storage and an invocation allocates nothing.
struct Snapshot {
  std::vector<PersistentCall> calls;
  std::vector<std::shared_ptr<const UiEvent::Listener>> listeners;
  std::vector<Value> args;
};

class SnapshotLease {
 public:
  SnapshotLease() {
    // Depth grows by one per lease, so one new entry is enough. Entries are held by pointer: the
    // pool may reallocate in a nested invocation while outer ones still hold references to their
    // snapshots.
    if (Pool().size() <= Depth()) Pool().push_back(std::make_unique<Snapshot>());
    snapshot_ = Pool()[Depth()++].get();
  }
  ~SnapshotLease() { --Depth(); }
  SnapshotLease(const SnapshotLease&) = delete;
  SnapshotLease& operator=(const SnapshotLease&) = delete;
  Snapshot& operator*() const { return *snapshot_; }

 private:
  static std::vector<std::unique_ptr<Snapshot>>& Pool() {
    static thread_local std::vector<std::unique_ptr<Snapshot>> pool;
    return pool;
  }
  static std::size_t& Depth() {
    static thread_local std::size_t depth = 0;
    return depth;
  }
  Snapshot* snapshot_;
};

}  // namespace

void UiEvent::Invoke(const Value& value, const GameObject& source) const {
  if (calls.empty() && listeners_.empty()) return;
  // Copies: a call may load a scene, destroy the control or change its lists.
  SnapshotLease lease;
  Snapshot& snap = *lease;
  // Element by element into slots that are never dropped, so that each
  // string keeps the storage it grew to.
  const std::size_t callCount = calls.size();
  // Grows but does not shrink. After an event with 5 calls, one with 2 leaves 3 stale slots, which
  // is why the loops stop at callCount and not at the vector's size.
  if (snap.calls.size() < callCount) snap.calls.resize(callCount);
  for (std::size_t i = 0; i < callCount; ++i) snap.calls[i] = calls[i];
  snap.listeners.clear();
  // Taken before any call runs, so a listener added by one of the calls first runs at the next
  // event.
  for (const auto& entry : listeners_) snap.listeners.push_back(entry.second);
  Engine* engine = Engine::Current();
  for (std::size_t i = 0; i < callCount; ++i) {
    const PersistentCall& call = snap.calls[i];
    auto fail = [&](const std::string& why) {
      Log::Error("UI event of '" + source.Path() + "': call " + std::to_string(i) + " (" + call.Describe() +
                 "): " + why);
    };
    GameObject* target = call.target.Get();
    if (!target) {
      fail("the target object is gone");
      continue;
    }
    // Checked again because the target may have changed since loading, or through an earlier call
    // in this same list.
    if (std::string err = Check(call, *target); !err.empty()) {
      fail(err);
      continue;
    }
    if (call.type == kObjectType) {
      const Value& on = call.hasArgs ? call.args[0] : value;
      if (!on.IsBool())
        fail("GameObject.SetActive needs true or false, got " + std::string(on.KindName()));
      else
        target->SetActive(on.AsBool());
      continue;
    }
    // Neither look-up can come back null here: Check has just found both the type and a live
    // component of it.
    const TypeInfo* type = TypeRegistry::Instance().Find(call.type);
    Component* c = FindOfType(*target, *type);
    const std::vector<Value>* args = &call.args;
    // An operation that has a one-parameter form gets the event's value, even if it also has a
    // form without parameters. A click's null value is not passed on, so the argument list stays
    // empty.
    if (!call.hasArgs && !value.IsNull() && type->FindOperation(call.op, 1)) {
      snap.args.assign(1, value);
      args = &snap.args;
    }
    if (!engine) {
      fail("no running engine");
      continue;
    }
    LoadedScenes ctx(*engine);
    if (std::string err = InvokeOperation(*c, call.op, *args, ctx); !err.empty()) fail(err);
  }
  for (const auto& listener : snap.listeners) (*listener)(value);
  // The listeners' owners may go; the snapshot must not keep them.
  snap.listeners.clear();
}

std::string FieldCodec<UiEvent>::Read(const Value& v, UiEvent& out, ReadContext& ctx) {
  if (v.IsNull()) {
    // Null drops the authored calls but leaves listeners added by code in place.
    out.calls.clear();
    return {};
  }
  if (!v.IsArray()) return codec_detail::Expected("array of calls", v);
  // Collected aside and moved into the event at the end, so an error in any entry leaves its
  // previous calls untouched.
  std::vector<PersistentCall> calls;
  for (std::size_t i = 0; i < v.Items().size(); ++i) {
    const Value& item = v.Items()[i];
    const std::string at = "call " + std::to_string(i);
    if (!item.IsObject()) return at + ": expected {\"target\", \"type\", \"op\", \"args\"?}, got " + item.KindName();
    for (const auto& [key, value] : item.Members())
      if (key != "target" && key != "type" && key != "op" && key != "args") return at + ": unknown key '" + key + "'";
    PersistentCall call;
    const Value* target = item.Find("target");
    const Value* type = item.Find("type");
    const Value* op = item.Find("op");
    if (!target || !target->IsString() || target->AsString().empty()) return at + ": \"target\" must be an object path";
    if (!type || !type->IsString() || type->AsString().empty()) return at + ": \"type\" must be a component type";
    if (!op || !op->IsString() || op->AsString().empty()) return at + ": \"op\" must be an operation name";
    call.targetPath = target->AsString();
    call.type = type->AsString();
    call.op = op->AsString();
    if (const Value* args = item.Find("args")) {
      if (!args->IsArray()) return at + " (" + call.Describe() + "): \"args\" must be an array";
      call.args = args->Items();
      // Tells an empty list from a missing one: with "args": [] a slider's call gets no argument,
      // while without the key it can receive the slider's float.
      call.hasArgs = true;
    }
    GameObject* go = ctx.ResolveObject(call.targetPath);
    if (!go) return at + " (" + call.Describe() + "): no object at path '" + call.targetPath + "'";
    if (std::string err = Check(call, *go); !err.empty()) return at + " (" + call.Describe() + "): " + err;
    call.target = go;
    calls.push_back(std::move(call));
  }
  out.calls = std::move(calls);
  return {};
}

Value FieldCodec<UiEvent>::Write(const UiEvent& e) {
  Value a = Value::MakeArray();
  for (const PersistentCall& c : e.calls) {
    Value o = Value::MakeObject();
    // A live target is written with its current path, so a rename or move is kept; the authored
    // path serves when the target is gone.
    o.Set("target", c.target ? Value(c.target->Path()) : Value(c.targetPath));
    o.Set("type", c.type);
    o.Set("op", c.op);
    if (c.hasArgs) o.Set("args", Value::MakeArray(c.args));
    a.Push(std::move(o));
  }
  return a;
}

}  // namespace engine
