// Bird flock cost per frame: whole headless engine frames (every unit's
// neighbour search and steering, the flock grid's rebuild, the physics step)
// for 100, 1,000 and 5,000 units after five seconds of flight. The counter
// "hits" is the mean number of units each search finds (itself included).
//
// BM_FlockFrame spawns into a ball that grows with the cube root of the count,
// so every size starts at the same density; cohesion then draws each flock
// together. BM_FlockFrameFixedBall packs every size into one 100 m ball to
// show what crowding alone costs: the rules' pass over the neighbours grows
// with the density, whatever answers the search.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics/sphere_collider.h"
#include "registration/register_all.h"
#include "world/boid_master.h"
#include "world/boid_unit.h"
#include "world/flock_space.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Flock {
  engine::Engine e;
  Volant::BoidMaster* master = nullptr;

  Flock(int units, float spawnRadius) {
    engine::Log::SetStderrEnabled(false);
    RegisterAllTypes();
    engine::GameObject* bird = e.ActiveScene().CreateObject("Bird", nullptr, false);
    bird->SetLayer(engine::Layers::kBirds);
    bird->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    bird->AddComponent<Volant::BoidUnit>();
    engine::GameObject* go = e.ActiveScene().CreateObject("Flock", nullptr, false);
    master = go->AddComponent<Volant::BoidMaster>();
    master->boidTemplate = bird;
    master->spawnCount = units;
    master->spawnRadius = spawnRadius;
    master->searchLayer = engine::Layers::Mask(engine::Layers::kBirds);
    go->SetActive(true);
    for (int i = 0; i < 300; ++i) e.Step(kFrame);  // spawn and settle for 5 s
  }
};

void Run(benchmark::State& state, float spawnRadius) {
  const int units = static_cast<int>(state.range(0));
  Flock flock(units, spawnRadius);
  for (auto _ : state) flock.e.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * units);
  state.counters["units"] = units;
  // Mean units found per search (the unit itself included) as the flock flies.
  std::vector<Volant::BoidUnit*> all, hits;
  flock.e.FindAll(all);
  for (auto* u : all)
    Volant::FlockSpace::Of(flock.e).Overlap(u->transform().Position(), flock.master->neighborDistance,
                                            flock.master->searchLayer, hits);
  state.counters["hits"] = static_cast<double>(hits.size()) / static_cast<double>(all.size());
  state.counters["ns_per_unit"] =
      benchmark::Counter(static_cast<double>(units) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FlockFrame(benchmark::State& state) {
  // 100 m for 1,000 units, the default spawn radius of a flock.
  Run(state, 100.0f * std::cbrt(static_cast<float>(state.range(0)) / 1000.0f));
}
BENCHMARK(BM_FlockFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FlockFrameFixedBall(benchmark::State& state) {
  Run(state, 100.0f);
}
BENCHMARK(BM_FlockFrameFixedBall)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
