/*
 * Adds a "click" step to the script actions: the step's object name is resolved across the scenes
 * and the object found is handed to UiSystem::Click. Failures come back as text, and an empty
 * string means the click was delivered.
 */
#include "platform/ui/ui_script_actions.h"

#include "platform/core/engine.h"
#include "platform/scene_io/script_actions.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

GameObject* Find(Engine& engine, const std::string& name) {
  // For a path the active scene wins: when both scenes hold "Menu/Play", the persistent one is not
  // asked.
  if (name.find('/') != std::string::npos) {
    if (GameObject* go = engine.ActiveScene().FindPath(name)) return go;
    return engine.PersistentScene().FindPath(name);
  }
  if (GameObject* go = engine.FindObject(name)) return go;
  return engine.FindObject(name, true);
}

}  // namespace

void RegisterUiScriptActions() {
  ScriptActions::Add("click",
                     [](Engine& engine, const Value& step) -> std::string {
                       const Value* name = step.Find("click");
                       if (!name || !name->IsString() || name->AsString().empty())
                         return "'click' must be an object name";
                       GameObject* go = Find(engine, name->AsString());
                       if (!go) return "click: no object named '" + name->AsString() + "'";
                       if (std::string err = UiSystem::Of(engine).Click(*go); !err.empty()) return "click: " + err;
                       return {};
                     },
                     {});
}

}  // namespace engine
