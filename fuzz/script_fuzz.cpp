// Fuzz target: --script file text through LoadScriptFile, then every parsed
// step's action run once against a fresh headless engine, so each action's
// own checks of its step see hostile values too.
//
// Contract checked beyond "no crash, no hang, no leak": a rejected script
// always comes with a message naming the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/script_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/script_actions.h"
#include "registration/register_all.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const std::string& ScriptPath() {
  static const std::string path = "/tmp/volant-fuzz-script-" + std::to_string(::getpid()) + ".json";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  RegisterAllTypes();
  engine::RegisterBuiltinScriptActions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(ScriptPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<engine::ScriptStep> steps;
  std::string error;
  bool ok = engine::LoadScriptFile(ScriptPath(), steps, error);
  std::remove(ScriptPath().c_str());
  if (!ok) {
    Require(error.rfind(ScriptPath(), 0) == 0);
    return 0;
  }
  engine::PreferenceStore prefs;  // in memory: saves write nothing
  engine::Engine engine;
  engine.SetPrefs(&prefs);
  for (const engine::ScriptStep& step : steps) {
    const engine::ScriptAction* action = engine::ScriptActions::Find(step.action);
    Require(action != nullptr);
    (void)(*action)(engine, step.body);
  }
  engine.Step(1.0 / 60.0);
  return 0;
}
