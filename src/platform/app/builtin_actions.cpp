// The runner's own script actions: call, set, pref, focus, quit.
#include "platform/app/script_player.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/script_actions.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

// Lets script arguments and field values name scene objects by path. The active scene is searched
// before the persistent one, so when both hold the same path the active scene's object is used.
class EngineContext : public ReadContext {
 public:
  explicit EngineContext(Engine& e) : engine_(e) {}
  GameObject* ResolveObject(std::string_view path) override {
    if (GameObject* go = engine_.ActiveScene().FindPath(path)) return go;
    return engine_.PersistentScene().FindPath(path);
  }

 private:
  Engine& engine_;
};

// "Type.member" → the component it addresses (first live one of that type,
// active objects first; or the one on the object named by "object").
std::string Address(Engine& engine, const Value& step, const std::string& key, Component*& out, std::string& member) {
  const Value* target = step.Find(key);
  if (!target || !target->IsString()) return "'" + key + "' must be \"Type.member\"";
  const std::string& s = target->AsString();
  // The last dot splits the text, so a type name may itself contain dots: "A.B.c" gives type "A.B"
  // and member "c". A dot at either end, as in ".c" or "A.", leaves one part empty and is refused.
  auto dot = s.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return "'" + s + "' is not \"Type.member\"";
  std::string typeName = s.substr(0, dot);
  member = s.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) return "unknown component type '" + typeName + "'";
  // Gives the first live component of the type in the object's own order, or null when it has
  // none.
  auto matches = [&](GameObject& go) -> Component* {
    for (const auto& c : go.Components())
      if (c->IsAlive() && type->isInstance(*c)) return c.get();
    return nullptr;
  };
  out = nullptr;
  // A named object is the only candidate: when it lacks the component the step fails, and the scan
  // below is not tried.
  if (const Value* obj = step.Find("object")) {
    if (!obj->IsString()) return "'object' must be a name";
    GameObject* go = engine.FindObject(obj->AsString(), true);
    if (!go) return "no object named '" + obj->AsString() + "'";
    out = matches(*go);
    if (!out) return "object '" + obj->AsString() + "' has no " + typeName;
    return {};
  }
  // The first pass takes active objects only, over both scenes, before the second admits inactive
  // ones. An active match in the persistent scene therefore wins over an inactive match in the
  // active scene.
  for (bool includeInactive : {false, true}) {
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
      for (const auto& go : scene->Objects()) {
        if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
        // The result is assigned inside the test, so out is null again after each miss and stays
        // null if the whole scan fails.
        if ((out = matches(*go))) return {};
      }
    }
  }
  return "no live " + typeName + " in the loaded scenes";
}

}  // namespace

// Each handler returns an empty string on success, or the reason the step failed. The list after a
// handler names the further keys its step may carry beside the action's own key.
void RegisterBuiltinScriptActions() {
  ScriptActions::Add("call",
                     [](Engine& engine, const Value& step) -> std::string {
                       Component* c = nullptr;
                       std::string op;
                       // An empty error means that c is set, so it can be dereferenced below
                       // without another test.
                       if (std::string err = Address(engine, step, "call", c, op); !err.empty()) return err;
                       std::vector<Value> args;
                       // A step without "args" calls the operation with an empty list.
                       if (const Value* a = step.Find("args")) {
                         if (!a->IsArray()) return "'args' must be an array";
                         args = a->Items();
                       }
                       EngineContext ctx(engine);
                       return InvokeOperation(*c, op, args, ctx);
                     },
                     {"object", "args"});
  ScriptActions::Add("set",
                     [](Engine& engine, const Value& step) -> std::string {
                       Component* c = nullptr;
                       std::string field;
                       if (std::string err = Address(engine, step, "set", c, field); !err.empty()) return err;
                       const Value* value = step.Find("value");
                       if (!value) return "'set' needs a \"value\"";
                       // The field is looked up on the type registered for the component found,
                       // not on the type name in the step. A component with no registered type
                       // ends in the same "no field" message.
                       const TypeInfo* t = TypeRegistry::Instance().Of(*c);
                       const FieldInfo* f = t ? t->FindField(field) : nullptr;
                       if (!f) return "no field '" + field + "'";
                       // Fields declared with ReadOnly, such as LevelFailController's
                       // _defaultBloomIntensity, stop here, before set is called.
                       if (f->readOnly) return "field '" + field + "' is read-only";
                       EngineContext ctx(engine);
                       return f->set(*c, *value, ctx);
                     },
                     {"object", "value"});
  ScriptActions::Add("pref",
                     [](Engine& engine, const Value& step) -> std::string {
                       const Value* key = step.Find("pref");
                       const Value* value = step.Find("value");
                       if (!key || !key->IsString()) return "'pref' must be a key";
                       // The store holds ints; the range is checked before the cast, which is
                       // undefined for larger numbers.
                       if (!value || !value->IsInteger() || !codec_detail::CheckInteger<int>(*value, "integer").empty())
                         return "'value' must be an integer from -2147483648 to 2147483647";
                       if (!engine.prefs()) return "no preference store";
                       engine.prefs()->SetInt(key->AsString(), static_cast<int>(value->AsNumber()));
                       // Saving in the same step means the new value does not depend on a later
                       // save.
                       engine.prefs()->Save();
                       return {};
                     },
                     {"value"});
  ScriptActions::Add("focus",
                     [](Engine& engine, const Value& step) -> std::string {
                       const Value* f = step.Find("focus");
                       if (!f || !f->IsBool()) return "'focus' must be true or false";
                       engine.SetFocus(f->AsBool());
                       return {};
                     },
                     {});
  // The value beside "quit" is not read; the key alone is the command.
  ScriptActions::Add("quit",
                     [](Engine& engine, const Value&) -> std::string {
                       engine.Quit();
                       return {};
                     },
                     {});
}

}  // namespace engine
