// ScriptPlayer: runs the steps of a --script file. Each step runs at the
// start of the first frame whose real time is at or past its "at", before
// that frame's physics and frame steps (it is the first system of the
// frame), in file order among the steps due together.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/scene_io/value.h"

namespace engine {

class Engine;

struct ScriptStep {
  double at = 0;
  std::string action;  // the registered action key this step carries
  Value body;
};

// Parses and validates script text. Errors name the source and the step.
bool ParseScript(const Value& doc, const std::string& source, std::vector<ScriptStep>& out, std::string& error);
bool LoadScriptFile(const std::string& path, std::vector<ScriptStep>& out, std::string& error);

class ScriptPlayer : public EngineSystem {
 public:
  ScriptPlayer(Engine& engine, std::vector<ScriptStep> steps);
  void FrameBegin() override;
  bool Finished() const { return next_ >= order_.size(); }
  // Adds a step while the script runs (a generator of input, such as the
  // monkey, that writes the steps it plays). It runs exactly as if it had
  // been in the file: at the first frame at or past its "at", after the steps
  // due with it that came before it.
  void Append(ScriptStep step);

 private:
  void Run(std::size_t index);

  Engine& engine_;
  std::vector<ScriptStep> steps_;
  std::vector<std::size_t> order_;  // step indices sorted by "at" (stable)
  std::vector<std::size_t> due_;
  std::size_t next_ = 0;
};

// Registers the runner's own actions: call, set, pref, focus, quit.
void RegisterBuiltinScriptActions();

}  // namespace engine
