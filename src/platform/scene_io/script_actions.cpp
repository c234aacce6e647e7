/*
 * Keeps two process-wide maps under the same keys, one holding the actions and one the argument
 * names they declared, which both Add forms update together.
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

namespace {
std::map<std::string, std::vector<std::string>, std::less<>>& ArgumentTable() {
  static std::map<std::string, std::vector<std::string>, std::less<>> t;
  return t;
}
}  // namespace

void ScriptActions::Add(std::string key, ScriptAction action) {
  // A key first added with arguments and then without must go back to nullptr from Arguments, not
  // keep the old list.
  ArgumentTable().erase(key);
  Table()[std::move(key)] = std::move(action);
}

void ScriptActions::Add(std::string key, ScriptAction action, std::vector<std::string> arguments) {
  // Copies the key, because the next line moves it away; the order matters.
  ArgumentTable()[key] = std::move(arguments);
  Table()[std::move(key)] = std::move(action);
}

const std::vector<std::string>* ScriptActions::Arguments(std::string_view key) {
  auto it = ArgumentTable().find(key);
  return it == ArgumentTable().end() ? nullptr : &it->second;
}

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
