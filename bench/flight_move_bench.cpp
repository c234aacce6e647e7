// Cost of one call of the flight model's Move (one ray cast, one force, one
// torque, the speed label) on a plane over a terrain, and the heap
// allocations it makes (there should be none).
//
//   cmake --preset bench && cmake --build --preset bench --target bench_flight_move
//   build/bench/bench/bench_flight_move
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "flight/aeroplane/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/ui/text.h"
#include "support/counting_allocator.h"

namespace {

void BM_Move(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine engine;
  engine::Scene& scene = engine.ActiveScene();
  engine::GameObject* ground = scene.CreateObject("Terrain");
  ground->transform().SetPosition({-1000, 0, -1000});
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->columns = terrain->rows = 101;
  terrain->spacing = 20.0f;
  terrain->heights.resize(101 * 101);
  for (std::size_t i = 0; i < terrain->heights.size(); ++i)
    terrain->heights[i] = 3.0f * std::sin(0.01f * static_cast<float>(i));
  terrain->Refresh();
  for (int i = 0; i < 300; ++i) {
    engine::GameObject* b = scene.CreateObject("Building");
    b->transform().SetPosition(
        {static_cast<float>(i % 20) * 90.0f - 900.0f, 20, static_cast<float>(i / 20) * 120.0f - 900.0f});
    b->AddComponent<engine::BoxCollider>()->size = {15, 40, 15};
    b->GetComponent<engine::BoxCollider>()->Refresh();
  }

  engine::GameObject* labelObject = scene.CreateObject("Speed");
  auto* label = labelObject->AddComponent<engine::Text>();
  engine::GameObject* plane = scene.CreateObject("Plane");
  plane->transform().SetPosition({10, 120, 10});
  plane->transform().SetEulerAngles({-5, 20, 10});
  plane->AddComponent<engine::BoxCollider>()->size = {6, 1, 6};
  auto* rb = plane->AddComponent<engine::Rigidbody>();
  auto* model = plane->AddComponent<Aeroplane::AeroplaneController>();
  model->m_MaxSpeed = 80;
  model->speedText = label;
  engine.Step(0.02);                     // starts the model
  engine.time().SetInPhysicsStep(true);  // Move reads the fixed step as dt

  long long before = bench::g_allocations.load();
  long long calls = 0;
  float t = 0;
  for (auto _ : state) {
    // A varying flight: velocities and controls change every call.
    t += 0.01f;
    rb->SetVelocity({3.0f * std::sin(t), 0.5f, 40.0f + 20.0f * std::sin(0.3f * t)});
    model->Move(0.3f * std::sin(t), 0.0f, 0.1f, 1.0f, false);
    ++calls;
  }
  engine.time().SetInPhysicsStep(false);
  state.counters["allocs/move"] =
      benchmark::Counter(static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(calls));
  benchmark::DoNotOptimize(model->Altitude());
}
BENCHMARK(BM_Move)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
