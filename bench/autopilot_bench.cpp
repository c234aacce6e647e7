// Whole-game throughput: `volant --headless --autopilot` run in-process on
// the longest level (level 5, which ends the game, so the run stops by
// itself), from the start scene and its menus through the take-off, the
// flight of every checkpoint and the game-complete panel. Reports the
// simulated seconds flown per second of wall-clock time. VOLANT_ASSETS
// points it at another assets folder (to weigh a scene's content).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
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

// The whole demo (every level from the first, as `volant --headless
// --autopilot` plays it) with the scenes' flocks and with every flock's
// spawn count set to 0, run alternately in one process so that the
// machine's load falls on both alike. "ratio" is the speed with flocks over
// the speed without (1: the flocks cost nothing); speeds are simulated
// seconds per second of wall clock and, less sensitive to a busy machine,
// per second of the process's CPU time.
struct DemoRun {
  double simulated = 0, wall = 0, cpu = 0;
  bool complete = false;
};

DemoRun PlayDemo(const std::string& dir, const std::string& assets) {
  const std::string prefs = dir + "/prefs", script = dir + "/script.json";
  fs::remove_all(prefs);
  fs::create_directories(prefs);
  std::ofstream(prefs + "/prefs.json") << "{\"level\": 0}";
  std::ofstream(script) << R"({"steps": [{"at": 0, "autopilot": {"reports": false}}]})";
  engine::AppHooks hooks;
  hooks.registerTypes = &RegisterAllTypes;
  Volant::autopilot::AddAutopilotHooks(hooks);
  DemoRun run;
  auto chained = hooks.afterLastFrame;
  hooks.afterLastFrame = [&](engine::Engine& e, const engine::RunOptions& o) {
    run.simulated = e.time().RealTime();
    auto* pilot = Volant::autopilot::AutopilotSystem::Find(e);
    run.complete = pilot && pilot->GameCompleted();
    return chained ? chained(e, o) : 0;
  };
  std::vector<std::string> args = {"volant",   "--headless", "--fps",    "60",   "--autopilot", "--prefs", prefs,
                                   "--script", script,       "--assets", assets, "--seconds",   "1500"};
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  const int status = engine::RunApp(static_cast<int>(argv.size()), argv.data(), hooks);
  run.cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0) run.complete = false;
  return run;
}

// A copy of the assets with every flock's spawn count at 0.
void WithoutFlocks(const std::string& from, const std::string& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const std::regex spawn(R"("spawnCount"\s*:\s*-?[0-9]+)");
  for (const auto& entry : fs::recursive_directory_iterator(to)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string changed = std::regex_replace(text, spawn, "\"spawnCount\": 0");
    if (changed != text) std::ofstream(entry.path(), std::ios::trunc) << changed;
  }
}

void BM_DemoFlocksVersusNone(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  char tmpl[] = "/tmp/volant-bench-demo-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const char* env = std::getenv("VOLANT_ASSETS");
  const std::string assets = env && *env ? env : VOLANT_ASSETS_DIR;
  const std::string bare = dir + "/assets-without-flocks";
  WithoutFlocks(assets, bare);
  DemoRun with, without;
  for (auto _ : state) {
    for (bool flocks : {true, false}) {
      DemoRun r = PlayDemo(dir, flocks ? assets : bare);
      if (!r.complete) {
        state.SkipWithError("the autopilot did not finish the game");
        fs::remove_all(dir);
        return;
      }
      DemoRun& sum = flocks ? with : without;
      sum.simulated += r.simulated;
      sum.wall += r.wall;
      sum.cpu += r.cpu;
    }
  }
  fs::remove_all(dir);
  state.counters["with_x"] = with.simulated / with.wall;
  state.counters["without_x"] = without.simulated / without.wall;
  state.counters["ratio"] = (with.simulated / with.wall) / (without.simulated / without.wall);
  state.counters["with_x_cpu"] = with.simulated / with.cpu;
  state.counters["without_x_cpu"] = without.simulated / without.cpu;
  state.counters["ratio_cpu"] = (with.simulated / with.cpu) / (without.simulated / without.cpu);
  state.counters["simulated_s"] = with.simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DemoFlocksVersusNone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
