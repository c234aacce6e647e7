/*
 * Builds a command line for a game binary, runs it as a child process in a directory of its own,
 * and turns the files it leaves into a queryable result. The chained setters only collect
 * arguments, script steps and seeded preferences; nothing reaches the disk or starts until Run.
 * Run writes the inputs, waits for the child, then loads exit status, stderr, trace and dump into
 * a RunResult. The query methods then search that loaded data: the trace line by line, the dump by
 * object path, component type and field.
 */
#include "e2e/volant_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene_io/json.h"

namespace e2e {

namespace fs = std::filesystem;

// The pointers lead into trace, so they hold only while this RunResult lives and its trace is left
// unchanged.
std::vector<const engine::Value*> RunResult::Lines(const std::string& kind) const {
  std::vector<const engine::Value*> out;
  for (const auto& l : trace) {
    const engine::Value* k = l.Find("k");
    if (k && k->IsString() && k->AsString() == kind) out.push_back(&l);
  }
  return out;
}

// Narrows the one-argument form, keeping trace order. Only string fields can match; a line whose
// field is a number or a flag is passed over.
std::vector<const engine::Value*> RunResult::Lines(const std::string& kind, const std::string& field,
                                                   const std::string& value) const {
  std::vector<const engine::Value*> out;
  for (const engine::Value* l : Lines(kind)) {
    const engine::Value* f = l->Find(field);
    if (f && f->IsString() && f->AsString() == value) out.push_back(l);
  }
  return out;
}

// Paths need not be unique, as with the many "Flocks/Bird" objects; the first match in dump order
// wins.
const engine::Value* RunResult::Object(const std::string& path) const {
  const engine::Value* scenes = dump.Find("scenes");
  if (!scenes) return nullptr;
  for (const auto& s : scenes->Items()) {
    const engine::Value* objs = s.Find("objects");
    if (!objs) continue;
    for (const auto& o : objs->Items()) {
      const engine::Value* p = o.Find("path");
      if (p && p->AsString() == path) return &o;
    }
  }
  return nullptr;
}

// The first component of the type decides: if it lacks the field, a second one of the same type is
// not tried.
const engine::Value* RunResult::Field(const std::string& path, const std::string& type,
                                      const std::string& field) const {
  const engine::Value* o = Object(path);
  if (!o) return nullptr;
  for (const auto& c : o->Find("components")->Items()) {
    if (c.Find("type")->AsString() == type) return c.Find("fields")->Find(field);
  }
  return nullptr;
}

// NaN compares false with everything, so a missing number fails EXPECT_EQ or EXPECT_NEAR instead
// of passing as 0.
double Num(const engine::Value* line, const char* key) {
  const engine::Value* v = line ? line->Find(key) : nullptr;
  return v && v->IsNumber() ? v->AsNumber() : std::nan("");
}

double RunResult::FieldNum(const std::string& path, const std::string& type, const std::string& field) const {
  const engine::Value* v = Field(path, type, field);
  return v && v->IsNumber() ? v->AsNumber() : std::nan("");
}

bool RunResult::Active(const std::string& path) const {
  const engine::Value* o = Object(path);
  const engine::Value* flag = o ? o->Find("activeInHierarchy") : nullptr;
  return flag && flag->IsBool() && flag->AsBool();
}

std::vector<std::string> RunResult::LoadedScenes() const {
  std::vector<std::string> names;
  for (const engine::Value* l : Lines("scene", "op", "loaded"))
    if (const engine::Value* name = l->Find("name")) names.push_back(name->AsString());
  return names;
}

// Reads the preferences recorded in the dump, not prefs.json on disk.
int RunResult::PrefValue(const std::string& key, int fallback) const {
  const engine::Value* p = dump.Find("prefs");
  const engine::Value* v = p ? p->Find(key) : nullptr;
  return v && v->IsNumber() ? static_cast<int>(v->AsNumber()) : fallback;
}

// dir_ is taken from temp_, so temp_ has to stay declared before it.
VolantRun::VolantRun() : temp_("volant-e2e"), dir_(temp_.path()) {
  args_ = {"--headless"};
}

VolantRun::~VolantRun() {
  // Being set is enough; even an empty value keeps the directory.
  if (std::getenv("VOLANT_KEEP_E2E")) temp_.Keep();
}

VolantRun& VolantRun::Seconds(double s) {
  args_.push_back("--seconds");
  args_.push_back(std::to_string(s));
  return *this;
}

VolantRun& VolantRun::Frames(long n) {
  args_.push_back("--frames");
  args_.push_back(std::to_string(n));
  return *this;
}

VolantRun& VolantRun::Arg(const std::string& a) {
  args_.push_back(a);
  return *this;
}

VolantRun& VolantRun::Step(double at, const std::string& action) {
  std::ostringstream s;
  // Seventeen digits carry a double through text unchanged; the default six would turn 1234.5678
  // into 1234.57.
  s.precision(17);
  s << "{\"at\": " << at << ", " << action << "}";
  steps_.push_back(s.str());
  return *this;
}

VolantRun& VolantRun::Pref(const std::string& key, int value) {
  prefs_.emplace_back(key, value);
  return *this;
}

namespace {
// Makes one shell word of any text: a quote inside closes the string, adds an escaped quote and
// reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

RunResult VolantRun::Run() {
  RunResult r;
  r.prefsDir = dir_ + "/prefs";
  fs::create_directories(r.prefsDir);
  // With nothing seeded no file is written, so the game meets an empty store. The block closes the
  // stream, which puts the text on disk before the child starts.
  if (!prefs_.empty()) {
    std::ofstream p(r.prefsDir + "/prefs.json");
    p << "{";
    for (std::size_t i = 0; i < prefs_.size(); ++i)
      p << (i ? "," : "") << "\"" << prefs_[i].first << "\":" << prefs_[i].second;
    p << "}\n";
  }
  // VOLANT_E2E_BINARY runs the tests against another build (e.g. an older
  // one, to see a test fail before a fix).
  const char* binary = std::getenv("VOLANT_E2E_BINARY");
  std::string cmd = Quote(binary && *binary ? binary : VOLANT_BINARY);
  for (const auto& a : args_) cmd += " " + Quote(a);
  cmd += " --prefs " + Quote(r.prefsDir) + " --trace " + Quote(dir_ + "/trace.jsonl") + " --dump " +
         Quote(dir_ + "/dump.json");
  if (!steps_.empty()) {
    std::ofstream s(dir_ + "/script.json");
    s << "{\"steps\": [\n";
    for (std::size_t i = 0; i < steps_.size(); ++i) s << (i ? ",\n" : "") << "  " << steps_[i];
    s << "\n]}\n";
    cmd += " --script " + Quote(dir_ + "/script.json");
  }
  cmd += " 2> " + Quote(dir_ + "/stderr.txt");
  int status = std::system(cmd.c_str());
  // An exit code of 3 stays 3; death by signal 11 gives 139, the shell's own convention.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.stderrText = Slurp(dir_ + "/stderr.txt");
  std::istringstream trace(Slurp(dir_ + "/trace.jsonl"));
  std::string line, err;
  while (std::getline(trace, line)) {
    engine::Value v;
    // Lines that do not parse are dropped, so a trace cut off by a crash still yields the lines
    // before it.
    if (engine::ParseJson(line, "trace", v, err)) r.trace.push_back(std::move(v));
  }
  std::string dumpText = Slurp(dir_ + "/dump.json");
  // Without a dump file the text is empty and dump keeps its default value.
  if (!dumpText.empty()) engine::ParseJson(dumpText, "dump", r.dump, err);
  return r;
}

}  // namespace e2e
