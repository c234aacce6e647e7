// ScriptActions: the actions a headless --script step can carry, by key.
// A step {"at": 1.5, "click": "Play"} runs the action registered under
// "click" with the whole step object. Each engine layer registers its own
// actions (input adds "axis", UI adds "click", …) when its types register.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_io/value.h"

namespace engine {

class Engine;

// Returns an empty string on success, else a message (logged as a warning;
// the run goes on).
using ScriptAction = std::function<std::string(Engine& engine, const Value& step)>;

class ScriptActions {
 public:
  static void Add(std::string key, ScriptAction action);
  // With the other keys a step of this action may carry (besides "at" and
  // its own key): a script step with any other key is refused at load.
  static void Add(std::string key, ScriptAction action, std::vector<std::string> arguments);
  static const ScriptAction* Find(std::string_view key);
  // The keys a step of `key` may carry besides "at" and `key`; nullptr when
  // the action declared none (every key is let through).
  static const std::vector<std::string>* Arguments(std::string_view key);
  // Every key, for validation messages.
  static std::string KnownKeys();
};

}  // namespace engine
