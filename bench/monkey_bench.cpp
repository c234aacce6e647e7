// Cost of the soak runner's checks on a real level scene, per frame: the
// pose check over every object, one slice of the field sweep (what a frame
// pays), the whole field check at once (what a sweep adds up to), and a
// level frame with and without the invariant system.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/monkey_invariants.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/scene_loader.h"
#include "registration/register_all.h"

namespace {

struct Level {
  engine::PreferenceStore prefs;
  engine::Engine e;
  bool ok = false;
  std::string error;

  Level() {
    engine::Log::SetStderrEnabled(false);
    RegisterAllTypes();
    e.SetPrefs(&prefs);
    static engine::SceneLoader loader(VOLANT_ASSETS_DIR);
    std::vector<engine::BuildScene> build;
    engine::Value settings;
    if (!loader.ReadBuildList("build.json", build, settings, error)) return;
    e.scenes().SetBuildList(build);
    e.scenes().SetBuilder(loader.AsBuilder());
    ok = e.scenes().LoadNow(1, &error);
    for (int i = 0; ok && i < 120; ++i) e.Step(1.0 / 60.0);
  }
};

void Counters(benchmark::State& state, Level& level) {
  state.counters["objects"] = static_cast<double>(level.e.ActiveScene().Objects().size());
}

void BM_FinitePoses(benchmark::State& state) {
  Level level;
  if (!level.ok) return state.SkipWithError(level.error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(engine::CheckFinitePoses(level.e));
  Counters(state, level);
}
BENCHMARK(BM_FinitePoses)->Unit(benchmark::kMicrosecond);

void BM_FieldSweepSlice(benchmark::State& state) {
  Level level;
  if (!level.ok) return state.SkipWithError(level.error.c_str());
  engine::InvariantCheck sweep = engine::FiniteFieldSweep(engine::kFieldSweepFrames);
  for (auto _ : state) benchmark::DoNotOptimize(sweep(level.e));
  Counters(state, level);
}
BENCHMARK(BM_FieldSweepSlice)->Unit(benchmark::kMicrosecond);

void BM_AllFieldsAtOnce(benchmark::State& state) {
  Level level;
  if (!level.ok) return state.SkipWithError(level.error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(engine::CheckFiniteFields(level.e));
  Counters(state, level);
}
BENCHMARK(BM_AllFieldsAtOnce)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) {
  Level level;
  if (!level.ok) return state.SkipWithError(level.error.c_str());
  if (state.range(0)) level.e.AddSystem(std::make_unique<engine::InvariantSystem>(level.e, engine::EngineInvariants()));
  for (auto _ : state) level.e.Step(1.0 / 60.0);
  state.SetLabel(state.range(0) ? "with invariants" : "without");
  Counters(state, level);
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
