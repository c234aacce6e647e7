/*
 * Holds script actions in one process-wide table, built on first use so that registration works at
 * any point of start-up; adding a key again replaces its action, and a failed lookup gives
 * nullptr.
 */
#include "platform/scene_io/script_actions.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ScriptAction, std::less<>>& Table() {
  static std::map<std::string, ScriptAction, std::less<>> t;
  return t;
}
}  // namespace

void ScriptActions::Add(std::string key, ScriptAction action) { Table()[std::move(key)] = std::move(action); }

const ScriptAction* ScriptActions::Find(std::string_view key) {
  auto it = Table().find(key);
  return it == Table().end() ? nullptr : &it->second;
}

std::string ScriptActions::KnownKeys() {
  std::string s;
  for (const auto& [k, v] : Table()) s += (s.empty() ? "" : ", ") + k;
  return s;
}

}  // namespace engine
