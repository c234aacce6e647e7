/*
 * Wires random play and invariant checks into a run by wrapping two of the caller's AppHooks
 * callbacks. Before the first frame it installs the checks and, when a seed is given, saves the
 * starting preferences and adds the monkey beside the running ScriptPlayer. After the last frame
 * it turns a recorded break into a message and an exit status. Both callbacks share one
 * heap-allocated MonkeyRun, so the second reports on what the first installed.
 */
#include "platform/app/monkey_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/app/command_line.h"
#include "platform/app/monkey.h"
#include "platform/app/runner.h"
#include "platform/app/script_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace engine {

namespace {

// Null means the option is absent, which differs from a pointer to an empty value. The pointer
// leads into o.extra, so it holds while that container lives unchanged.
const std::string* Extra(const RunOptions& o, const char* name) {
  for (const auto& [key, value] : o.extra)
    if (key == name) return &value;
  return nullptr;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
  // quote added and the string reopened: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The engine owns both systems, so these pointers hold while it lives; null means that system was
// not installed.
struct MonkeyRun {
  MonkeyExtras extras;
  InvariantSystem* invariants = nullptr;
  MonkeySystem* monkey = nullptr;
  std::string prefsCopy;
};

}  // namespace

std::string MonkeyScriptPath(const RunOptions& o) {
  if (const std::string* path = Extra(o, "monkey-script")) return *path;
  if (!o.monkeySeed) return "";
  // Never the working directory (a source tree fills up with replays).
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. With TMPDIR=/var/tmp and seed 7 the path is
  // /var/tmp/volant-monkey-7.json.
  std::string dir = tmp && *tmp ? tmp : "/tmp";
  return dir + "/volant-monkey-" + std::to_string(*o.monkeySeed) + ".json";
}

bool InvariantsRequested(const RunOptions& o) {
  return Extra(o, "invariants") != nullptr;
}

std::string DescribeBreak(const InvariantBreak& b, const RunOptions& o, const std::string& scriptPath,
                          const std::string& prefsCopy) {
  char when[64];
  std::snprintf(when, sizeof when, "frame %lld (%.3f s)", static_cast<long long>(b.frame), b.realTime);
  std::string text = std::string(when) + ": invariant '" + b.invariant + "' broken: " + b.detail;
  if (scriptPath.empty()) return text;
  std::string replay = "volant --headless --fps " + std::to_string(o.fps) + " --seed " + std::to_string(o.seed);
  if (!o.scene.empty()) replay += " --scene " + Quote(o.scene);
  if (!o.assetsDir.empty()) replay += " --assets " + Quote(o.assetsDir);
  if (o.autopilot) replay += " --autopilot";
  if (!o.inputMode.empty()) replay += " --input " + o.inputMode;
  replay += " --script " + Quote(scriptPath) + " --frames " + std::to_string(b.frame) + " --invariants";
  // The preferences are copied into a new directory because a run saves its store at exit;
  // replaying on the saved copy itself could change the start state of the next replay.
  text += "\nreplay: d=$(mktemp -d) && cp " + Quote(prefsCopy) + " \"$d/prefs.json\" && " + replay + " --prefs \"$d\"";
  return text;
}

void AddMonkeyHooks(AppHooks& hooks, MonkeyExtras extras) {
  auto run = std::make_shared<MonkeyRun>();
  run->extras = std::move(extras);

  // Copied before the assignment below, which replaces it; the new callback runs this one first.
  auto before = hooks.beforeFirstFrame;
  hooks.beforeFirstFrame = [before, run](Engine& engine, const RunOptions& o) {
    if (before) before(engine, o);
    if (!o.monkeySeed && !InvariantsRequested(o)) return;
    std::vector<NamedInvariant> invariants = EngineInvariants();
    for (const NamedInvariant& inv : run->extras.invariants) invariants.push_back(inv);
    // Added before the monkey: the frame is checked before the next one is planned.
    run->invariants = engine.AddSystem(std::make_unique<InvariantSystem>(engine, std::move(invariants)));
    if (!o.monkeySeed) return;
    // Without a player the invariants stay installed and run->monkey stays null, so the run goes
    // on, checked but without random play.
    ScriptPlayer* player = engine.GetSystem<ScriptPlayer>();
    if (!player) {
      Log::Error("monkey: no script player is running; the monkey cannot play");
      return;
    }
    MonkeyOptions options;
    options.seed = *o.monkeySeed;
    options.scriptPath = MonkeyScriptPath(o);
    options.avoidTypes = run->extras.avoidTypes;
    options.withPilot = o.autopilot;
    // The store the run starts from, for the replay.
    run->prefsCopy = options.scriptPath + ".prefs.json";
    if (std::FILE* f = std::fopen(run->prefsCopy.c_str(), "wb")) {
      std::string text =
          PreferenceStore::Serialize(engine.prefs() ? engine.prefs()->All() : std::map<std::string, int>{});
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
    run->monkey = engine.AddSystem(std::make_unique<MonkeySystem>(engine, *player, std::move(options)));
    Log::Info("monkey: seed " + std::to_string(*o.monkeySeed) + ", script " + run->monkey->ScriptPath());
  };

  auto after = hooks.afterLastFrame;
  hooks.afterLastFrame = [after, run](Engine& engine, const RunOptions& o) -> int {
    int status = after ? after(engine, o) : 0;
    if (run->monkey)
      Log::Info("monkey: " + std::to_string(run->monkey->StepCount()) + " steps in " +
                std::to_string(engine.time().FrameCount()) + " frames");
    // A break replaces the earlier hook's status; without one that status passes through
    // unchanged.
    if (!run->invariants || !run->invariants->Broken()) return status;
    // An empty path makes DescribeBreak leave out the replay command, as when ScriptOk() is false
    // or no monkey ran.
    std::string script = run->monkey && run->monkey->ScriptOk() ? run->monkey->ScriptPath() : "";
    std::string message = DescribeBreak(*run->invariants->Broken(), o, script, run->prefsCopy);
    std::fprintf(stderr, "volant: %s\n", message.c_str());
    return kExitInvariantBroken;
  };
}

}  // namespace engine
