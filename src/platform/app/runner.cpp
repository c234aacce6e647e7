#include "platform/app/runner.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/script_player.h"
#include "platform/app/state_dump.h"
#include "platform/app/systems.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/trace.h"
#include "platform/input/input_setup.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/build_settings.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/window/main_loop.h"

#ifndef VOLANT_DEFAULT_ASSETS
#define VOLANT_DEFAULT_ASSETS "assets"
#endif

namespace engine {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitInternal = 1;
constexpr int kExitInput = 2;

std::string AssetsDir(const RunOptions& o) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  if (const char* env = std::getenv("VOLANT_ASSETS"); env && *env) return env;
  return VOLANT_DEFAULT_ASSETS;
}

int StartSceneIndex(const RunOptions& o, const SceneManager& scenes, std::string& error) {
  if (o.scene.empty()) return 0;
  std::int64_t n = 0;
  if (numbers::ParseInteger(o.scene, n)) {
    // Range first: 4294967297 must not wrap to build index 1.
    if (n < 0 || n > std::numeric_limits<int>::max() || !scenes.Find(static_cast<int>(n))) {
      error = "--scene " + o.scene + ": no scene with that build index";
      return -1;
    }
    return static_cast<int>(n);
  }
  const BuildScene* s = scenes.Find(o.scene);
  if (!s) {
    error = "--scene " + o.scene + ": no scene with that name in the build list";
    return -1;
  }
  return s->index;
}

// Builds every scene of the build list once without running it, so a broken
// scene file stops the run at start with exit status 2, not mid-game.
bool ValidateScenes(Engine& engine, SceneLoader& loader, std::string& error) {
  for (const BuildScene& s : engine.scenes().BuildList()) {
    Scene scratch(engine, s.name, s.index);
    if (!loader.Build(scratch, s.file, error)) return false;
    engine.UnloadScene(scratch);
  }
  return true;
}

struct TraceCloser {
  int sink = 0;
  ~TraceCloser() {
    if (sink) Log::RemoveSink(sink);
    Trace::Close();
  }
};

struct ScratchRemover {
  std::string dir;
  ~ScratchRemover() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

// What a run keeps until its last frame, destroyed in reverse order (the
// engine first, the trace last). On the heap: in a browser page the frames
// run after Run has returned (see RunMainLoop).
struct Session {
  Session(const RunOptions& options, const AppHooks& appHooks) : o(options), hooks(appHooks) {}
  RunOptions o;
  AppHooks hooks;
  TraceCloser closer;
  std::unique_ptr<SceneLoader> loader;
  ScratchRemover scratchRemover;
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<Engine> engine;
  bool windowed = false;
  std::int64_t maxFrames = -1;
  int status = kExitOk;
};

// After the last frame: the hooks' verdict, the store saved, the dump.
int Finish(Session& s) {
  Engine& engine = *s.engine;
  const RunOptions& o = s.o;
  std::string error;
  int status = s.hooks.afterLastFrame ? s.hooks.afterLastFrame(engine, o) : 0;
  // The store is saved at exit too, like the end of a play session on a device.
  s.prefs->Save();
  if (!o.dumpFile.empty() && !WriteStateDump(engine, o.dumpFile, error)) {
    std::fprintf(stderr, "volant: %s\n", error.c_str());
    return kExitInternal;
  }
  CloseWindow(engine);
  return status != 0 ? status : kExitOk;
}

int Run(const RunOptions& options, const AppHooks& appHooks) {
  auto session = std::make_shared<Session>(options, appHooks);
  const RunOptions& o = session->o;
  const AppHooks& hooks = session->hooks;
  Log::SetDebugEnabled(o.debugLog);
  if (!o.traceFile.empty()) {
    if (!Trace::Open(o.traceFile)) {
      std::fprintf(stderr, "volant: %s: cannot open the trace file\n", o.traceFile.c_str());
      return kExitInput;
    }
    session->closer.sink = Log::AddSink([](LogLevel level, std::string_view text) {
      Trace::Begin("log").Str("level", ToString(level)).Str("text", text).End();
    });
  }

  if (hooks.registerTypes) hooks.registerTypes();
  RegisterBuiltinScriptActions();

  std::string error;
  std::vector<ScriptStep> steps;
  if (!o.scriptFile.empty() && !LoadScriptFile(o.scriptFile, steps, error)) {
    std::fprintf(stderr, "volant: %s\n", error.c_str());
    return kExitInput;
  }

  session->loader = std::make_unique<SceneLoader>(AssetsDir(o));
  SceneLoader& loader = *session->loader;
  std::vector<BuildScene> build;
  Value settings;
  if (!loader.ReadBuildList("build.json", build, settings, error)) {
    std::fprintf(stderr, "volant: %s\n", error.c_str());
    return kExitInput;
  }
  BuildSettings::Set(settings);

  // A demo that plays itself must never change a player's progress: without
  // --prefs it gets a fresh store of its own, removed at exit.
  std::string prefsDir = o.prefsDir;
  if (prefsDir.empty() && (o.autopilot || o.monkeySeed)) {
    char tmpl[] = "/tmp/volant-demo-XXXXXX";
    if (const char* d = ::mkdtemp(tmpl)) session->scratchRemover.dir = prefsDir = d;
  }
  if (prefsDir.empty()) prefsDir = PreferenceStore::DefaultDirectory();
  session->prefs = std::make_unique<PreferenceStore>(prefsDir);
  PreferenceStore& prefs = *session->prefs;
  prefs.Load();

  session->engine = std::make_unique<Engine>();
  Engine& engine = *session->engine;
  engine.random().Seed(o.seed);
  engine.SetPrefs(&prefs);
  engine.scenes().SetBuildList(build);
  engine.scenes().SetBuilder(loader.AsBuilder());
  if (!ValidateScenes(engine, loader, error)) {
    std::fprintf(stderr, "volant: %s\n", error.c_str());
    return kExitInput;
  }
  int start = StartSceneIndex(o, engine.scenes(), error);
  if (start < 0) {
    std::fprintf(stderr, "volant: %s\n", error.c_str());
    return kExitInput;
  }

  // The script player is the first system of every frame: its steps run
  // before input is read and before any step of the frame.
  auto* player = engine.AddSystem(std::make_unique<ScriptPlayer>(engine, std::move(steps)));
  (void)player;
  InstallSystems(engine, o);
  bool windowed = session->windowed = !o.headless && OpenWindow(engine, o);
  // Input mode: the command line, else the build setting, else desktop input
  // for a game in a window (keyboard, mouse, gamepad) and the phone's mode
  // (touch stick, tilt) otherwise.
  std::string inputMode = o.inputMode;
  if (inputMode.empty()) inputMode = BuildSettings::GetString("inputMode");
  if (inputMode.empty() && windowed) inputMode = "desktop";
  if (!ConfigureInput(engine, loader.PathOf("input.json"), inputMode, error)) {
    std::fprintf(stderr, "volant: %s\n", error.c_str());
    return kExitInput;
  }

  if (hooks.beforeFirstFrame) hooks.beforeFirstFrame(engine, o);
  engine.scenes().LoadScene(start);

  if (o.frames) session->maxFrames = *o.frames;
  if (o.seconds) session->maxFrames = static_cast<std::int64_t>(*o.seconds * o.fps + 0.5);
  RunMainLoop(
      windowed,
      [session](double realDt) {
        Engine& e = *session->engine;
        if (e.QuitRequested() || (session->maxFrames >= 0 && e.time().FrameCount() >= session->maxFrames)) return false;
        // A run that ends in a screenshot keeps the headless clock: the
        // picture must show the scripted moment, not wherever a slow or busy
        // machine's real clock has run to.
        const bool realClock = session->windowed && session->o.screenshotFile.empty();
        e.Step(realClock ? realDt : 1.0 / session->o.fps);
        return true;
      },
      [session] { session->status = Finish(*session); });
  return session->status;
}

}  // namespace

int RunApp(int argc, const char* const* argv, const AppHooks& hooks) {
  RunOptions options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "volant: %s\n", error.c_str());
    return kExitInput;
  }
  if (options.help) {
    std::fputs(HelpText(), stdout);
    return kExitOk;
  }
  // Before the run, not after it: a long run must not end in a lost dump.
  if (!CheckOutputFiles(options, error)) {
    std::fprintf(stderr, "volant: %s\n", error.c_str());
    return kExitInput;
  }
  try {
    return Run(options, hooks);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "volant: internal error: %s\n", e.what());
    return kExitInternal;
  } catch (...) {
    std::fprintf(stderr, "volant: internal error\n");
    return kExitInternal;
  }
}

}  // namespace engine
