// Bird flock cost per frame: whole headless engine frames (every unit's
// neighbour search and steering, the flock grid's rebuild, the physics step)
// for 100, 1,000 and 5,000 units after five seconds of flight. The counter
// "hits" is the mean number of units each search finds (itself included).
//
// BM_FlockFrame (one thread) spawns into a ball that grows with the cube root of the count,
// so every size starts at the same density; cohesion then draws each flock
// together. BM_FlockFrameFixedBall packs every size into one 100 m ball to
// show what crowding alone costs: the rules' pass over the neighbours grows
// with the density, whatever answers the search.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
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

  Flock(int units, float spawnRadius, int workers = 0) {
    engine::Log::SetStderrEnabled(false);
    RegisterAllTypes();
    Volant::FlockSpace::Of(e).SetWorkerCount(workers);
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

void Run(benchmark::State& state, float spawnRadius, int workers = 0) {
  const int units = static_cast<int>(state.range(0));
  Flock flock(units, spawnRadius, workers);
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
// A fixed span of flight (10 s after the 5 s of settling): the flock draws
// together as it flies, so a time-bound run would measure a denser flock
// the faster the step is.
BENCHMARK(BM_FlockFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_FlockFrameFixedBall(benchmark::State& state) {
  Run(state, 100.0f);
}
BENCHMARK(BM_FlockFrameFixedBall)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Iterations(600);

// 5,000 units with the worker threads (3 besides the main thread).
void BM_FlockFrameWorkers(benchmark::State& state) {
  Run(state, 100.0f * std::cbrt(static_cast<float>(state.range(0)) / 1000.0f), 3);
}
BENCHMARK(BM_FlockFrameWorkers)->Arg(5000)->Unit(benchmark::kMicrosecond)->Iterations(600);

float SpreadFor(int units) {
  return 100.0f * std::cbrt(static_cast<float>(units) / 1000.0f);
}

// Seconds per frame of a flock, frames stepped back to back.
double SecondsPerFrame(Flock& flock, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) flock.e.Step(kFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// Cost per unit from 100 to 5,000 units, measured in one run, as the slope
// of log(time per frame) against log(units) (1: linear) and the time per
// unit at each end.
void BM_FlockScaling(benchmark::State& state) {
  const int sizes[] = {100, 300, 1000, 2000, 5000};
  std::vector<std::unique_ptr<Flock>> flocks;
  for (int n : sizes) flocks.push_back(std::make_unique<Flock>(n, SpreadFor(n)));
  std::vector<double> total(std::size(sizes), 0.0);
  for (auto _ : state) {
    // Interleaved, so the machine's load falls on every size alike.
    for (std::size_t k = 0; k < std::size(sizes); ++k) total[k] += SecondsPerFrame(*flocks[k], 5);
  }
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double m = static_cast<double>(std::size(sizes));
  for (std::size_t k = 0; k < std::size(sizes); ++k) {
    const double x = std::log(static_cast<double>(sizes[k])), y = std::log(total[k]);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  state.counters["slope"] = (m * sxy - sx * sy) / (m * sxx - sx * sx);
  // `total` sums seconds per frame, one term per iteration.
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ns_per_unit_100"] = total.front() / iterations / 100.0 * 1e9;
  state.counters["ns_per_unit_5000"] = total.back() / iterations / 5000.0 * 1e9;
}
BENCHMARK(BM_FlockScaling)->Unit(benchmark::kMillisecond)->Iterations(120);

// The same rule written plainly: every unit against every other, the
// engine's rotation functions, one unit at a time. Steps the poses of a
// flown flock in arrays (no engine), for the comparison below.
struct PlainFlock {
  std::vector<engine::Vector3> position;
  std::vector<engine::Quaternion> rotation;
  engine::Vector3 masterPosition, masterForward;
  float radius, speed, keep;
  std::vector<engine::Vector3> nextPosition;
  std::vector<engine::Quaternion> nextRotation;

  void Step(float dt) {
    const std::size_t n = position.size();
    nextPosition.resize(n);
    nextRotation.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const engine::Vector3 p = position[i];
      engine::Vector3 separation, alignment = masterForward, cohesion = masterPosition;
      int count = 0;
      for (std::size_t j = 0; j < n; ++j) {
        const engine::Vector3 d = p - position[j];
        if (d.Magnitude() > radius + 0.5f) continue;
        ++count;
        if (i == j) continue;
        const float l = d.Magnitude();
        if (l > 0.0f) separation += d * (engine::math::Clamp01(1.0f - l / radius) / l);
        alignment += rotation[j] * engine::Vector3::Forward();
        cohesion += position[j];
      }
      alignment *= 1.0f / static_cast<float>(count);
      cohesion = (cohesion * (1.0f / static_cast<float>(count)) - p).Normalized();
      engine::Vector3 steer = alignment + cohesion;
      if (steer.SqrMagnitude() < 0.0625f) steer = cohesion;
      const engine::Quaternion target =
          engine::Quaternion::FromToRotation(engine::Vector3::Forward(), (separation + steer).Normalized());
      const engine::Quaternion turned = engine::Quaternion::Slerp(target, rotation[i], keep);
      nextRotation[i] = turned;
      nextPosition[i] = p + (turned * engine::Vector3::Forward()) * (speed * dt);
    }
    position.swap(nextPosition);
    rotation.swap(nextRotation);
  }
};

// The flock's frame against the plain rule on the same flock, measured in
// one run: "ratio" is how many times faster the flock's frame is.
void BM_FlockVersusPlainRule(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  Flock flock(units, SpreadFor(units));
  PlainFlock plain;
  std::vector<Volant::BoidUnit*> all;
  flock.e.FindAll(all);
  for (auto* u : all) {
    plain.position.push_back(u->transform().Position());
    plain.rotation.push_back(u->transform().Rotation());
  }
  plain.masterPosition = flock.master->transform().Position();
  plain.masterForward = flock.master->transform().Forward();
  plain.radius = flock.master->neighborDistance;
  plain.speed = flock.master->speed;
  plain.keep = std::exp(-flock.master->rotationCoefficient * static_cast<float>(kFrame));
  double fast = 0, slow = 0;
  for (auto _ : state) {
    fast += SecondsPerFrame(flock, 3);
    const auto start = std::chrono::steady_clock::now();
    plain.Step(static_cast<float>(kFrame));
    benchmark::DoNotOptimize(plain.position.data());
    slow += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double iterations = static_cast<double>(state.iterations());
  // `fast` sums seconds per frame, `slow` seconds per plain step.
  state.counters["flock_us"] = fast / iterations * 1e6;
  state.counters["plain_us"] = slow / iterations * 1e6;
  state.counters["ratio"] = slow / fast;
}
BENCHMARK(BM_FlockVersusPlainRule)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
