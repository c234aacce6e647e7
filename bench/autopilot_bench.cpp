// Whole-game throughput: `volant --headless --autopilot` run in-process on
// the longest level (level 5, which ends the game, so the run stops by
// itself), from the start scene and its menus through the take-off, the
// flight of every checkpoint and the game-complete panel. Reports the
// simulated seconds flown per second of wall-clock time. VOLANT_ASSETS
// points it at another assets folder (to weigh a scene's content).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "autopilot/autopilot_app.h"
#include "platform/app/runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "registration/register_all.h"

namespace {

namespace fs = std::filesystem;

void BM_AutopilotWholeLevel(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const int level = static_cast<int>(state.range(0));
  const std::string fps = std::to_string(state.range(1));
  char tmpl[] = "/tmp/volant-bench-autopilot-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string script = dir + "/script.json";
  const char* env = std::getenv("VOLANT_ASSETS");
  const std::string assets = env && *env ? env : VOLANT_ASSETS_DIR;
  std::ofstream(script) << R"({"steps": [{"at": 0, "autopilot": {"reports": false}}]})";

  engine::AppHooks hooks;
  hooks.registerTypes = &RegisterAllTypes;
  Volant::autopilot::AddAutopilotHooks(hooks);
  double simulated = 0;
  bool complete = false;
  auto chained = hooks.afterLastFrame;
  hooks.afterLastFrame = [&](engine::Engine& e, const engine::RunOptions& o) {
    simulated = e.time().RealTime();  // headless: the simulated clock
    auto* pilot = Volant::autopilot::AutopilotSystem::Find(e);
    complete = pilot && pilot->GameCompleted();
    return chained ? chained(e, o) : 0;
  };

  double totalSimulated = 0, totalWall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir + "/prefs");
    fs::create_directories(dir + "/prefs");
    std::ofstream(dir + "/prefs/prefs.json") << "{\"level\": " << level << "}";
    std::vector<std::string> args = {"volant",  "--headless",   "--fps",    fps,    "--autopilot",
                                     "--prefs", dir + "/prefs", "--script", script, "--assets",
                                     assets,    "--seconds",    "600"};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    int status = engine::RunApp(static_cast<int>(argv.size()), argv.data(), hooks);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0 || !complete) {
      state.SkipWithError("the autopilot did not finish the level");
      break;
    }
    totalSimulated += simulated;
    totalWall += wall;
  }
  fs::remove_all(dir);
  if (totalWall > 0) {
    state.counters["simulated_s"] = totalSimulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = totalSimulated / totalWall;
  }
}
// Level 5 at the default 60 frames per second of the headless clock, and at
// 30 (the physics still steps every 0.02 s; frame work halves).
BENCHMARK(BM_AutopilotWholeLevel)
    ->ArgNames({"level", "fps"})
    ->Args({5, 60})
    ->Args({5, 30})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
