// Engine throughput: headless frames of an idle level scene, and the cost of
// a preference save (write, flush, rename, directory flush).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/scene_loader.h"
#include "registration/register_all.h"
#include "support/build_scenes.h"

namespace {

void BM_IdleLevelSceneFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  RegisterAllTypes();
  // Declared before the engine, which is given its address, so that it is destroyed after the
  // engine.
  engine::PreferenceStore prefs;
  engine::Engine e;
  e.SetPrefs(&prefs);
  engine::SceneLoader loader(VOLANT_ASSETS_DIR);
  std::string error;
  if (!bench::UseBuildScenes(e, loader, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!e.scenes().LoadNow(1, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Two simulated seconds (120 steps of 1/60 s) run outside the timed loop, so start-up work of
  // the scene isn't counted as frame cost.
  for (int i = 0; i < 120; ++i) e.Step(1.0 / 60.0);  // warm up
  for (auto _ : state) e.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations());
  state.counters["objects"] = static_cast<double>(e.ActiveScene().Objects().size());
  state.counters["components"] = static_cast<double>(e.ActiveComponentCount());
}
BENCHMARK(BM_IdleLevelSceneFrame);

void BM_PreferenceSave(benchmark::State& state) {
  // A writable array, because mkdtemp replaces the X characters in place; each run thus saves into
  // a fresh directory of its own.
  char tmpl[] = "/tmp/volant-bench-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  engine::PreferenceStore prefs(dir);
  for (const char* k : {"level", "Tut", "Plane", "FlightControls_RollEnabled", "FlightControls_MouseEnabled",
                        "FlightControls_TiltEnabled", "FlightControls_InversePitch"})
    prefs.SetInt(k, 1);
  int n = 0;
  for (auto _ : state) {
    // The level cycles 1, 2, 3, 4, 5, 0, so each save after the first has a value that differs
    // from the one saved before it.
    prefs.SetInt("level", ++n % 6);
    benchmark::DoNotOptimize(prefs.Save());
  }
  std::filesystem::remove_all(dir);
}
// Disk timings vary between runs, so five repetitions are made and only their aggregates, such as
// mean and median, are reported.
BENCHMARK(BM_PreferenceSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
