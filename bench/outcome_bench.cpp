// A frame of a level in flight: the shown level's course, bounds, buildings
// and spinning pickups, the fuel model draining and the scene's fuel gauges
// (scene 1: the circle and the pickup counter; scene 2: the dial and the bar).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game_flow/game_manager.h"
#include "game_flow/take_off_publisher.h"
#include "outcome/fuel_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/scene_loader.h"
#include "registration/register_all.h"
#include "support/build_scenes.h"

namespace {

void BM_FlyingLevelFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  RegisterAllTypes();
  engine::PreferenceStore prefs;
  prefs.SetInt("level", static_cast<int>(state.range(0)) - 1);  // scene 1 shows level 0, scene 2 level 1
  engine::Engine e;
  e.SetPrefs(&prefs);
  engine::SceneLoader loader(VOLANT_ASSETS_DIR);
  std::string error;
  if (!bench::UseBuildScenes(e, loader, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!e.scenes().LoadNow(static_cast<int>(state.range(0)), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  GameManager* gm = e.FindFirst<GameManager>();
  if (!gm) {
    state.SkipWithError("no GameManager in the level scene");
    return;
  }
  gm->StartGame();
  // Drains, but slowly enough that the tank outlasts any run (no fail sequence).
  if (auto* fuel = e.FindFirst<Volant::FuelController>()) fuel->consumptionRate = 1e-4f;
  Volant::TakeOffPublisher::OnTakeOffEvent.Raise();
  for (int i = 0; i < 120; ++i) e.Step(1.0 / 60.0);  // warm up
  for (auto _ : state) e.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations());
  state.counters["objects"] = static_cast<double>(e.ActiveScene().Objects().size());
  state.counters["components"] = static_cast<double>(e.ActiveComponentCount());
  state.counters["timeScale"] = e.time().TimeScale();
}
BENCHMARK(BM_FlyingLevelFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
