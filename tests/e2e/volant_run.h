// VolantRun: runs the real `volant --headless` binary with a script in a
// fresh preference directory and reads back its trace, dump and exit status.
#pragma once

#include <string>
#include <vector>

#include "platform/scene_io/value.h"
#include "support/temp_dir.h"

namespace e2e {

// A number of a trace line (or of any dumped object) by key; NaN when the
// line or the key is missing or the value is not a number.
double Num(const engine::Value* line, const char* key);

struct RunResult {
  int exitCode = -1;
  std::vector<engine::Value> trace;
  engine::Value dump;
  std::string stderrText;
  std::string prefsDir;

  // Trace lines of one kind, optionally with a field equal to a string.
  std::vector<const engine::Value*> Lines(const std::string& kind) const;
  std::vector<const engine::Value*> Lines(const std::string& kind, const std::string& field,
                                          const std::string& value) const;
  // Events raised with this name, in order.
  std::vector<const engine::Value*> Events(const std::string& name) const { return Lines("event", "name", name); }
  // The dumped object at a path in any scene, or nullptr.
  const engine::Value* Object(const std::string& path) const;
  // A dumped field of the first component of `type` on the object at `path`.
  const engine::Value* Field(const std::string& path, const std::string& type, const std::string& field) const;
  // A dumped numeric field as Field() finds it; NaN when missing or not a number.
  double FieldNum(const std::string& path, const std::string& type, const std::string& field) const;
  // Whether the dumped object at `path` is active in the hierarchy; false
  // when the object or its flag is missing.
  bool Active(const std::string& path) const;
  // The names of the scenes loaded during the run, in order.
  std::vector<std::string> LoadedScenes() const;
  int PrefValue(const std::string& key, int fallback = -999) const;
};

class VolantRun {
 public:
  VolantRun();
  ~VolantRun();
  VolantRun(VolantRun&&) = default;
  VolantRun& Seconds(double s);
  VolantRun& Frames(long n);
  VolantRun& Arg(const std::string& a);
  // Adds a script step: {"at": at, <action JSON members>}; `action` is JSON
  // object text without braces, e.g. R"("call": "GameManager.StartGame")".
  VolantRun& Step(double at, const std::string& action);
  // Seeds the preference store before the run.
  VolantRun& Pref(const std::string& key, int value);
  RunResult Run();

  const std::string& PrefsDir() const { return dir_; }

 private:
  test::TempDir temp_;  // kept when VOLANT_KEEP_E2E is set
  std::string dir_;
  std::vector<std::string> args_;
  std::vector<std::string> steps_;
  std::vector<std::pair<std::string, int>> prefs_;
};

}  // namespace e2e
