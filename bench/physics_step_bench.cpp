// Cost of one physics step of a level-sized scene: terrain, a few hundred
// static buildings, level-bound and checkpoint triggers, the plane (a
// compound body on three wheels) crossing the level, and a dozen moving
// bodies bouncing on the ground. Also counts heap allocations per step.
//
//   cmake --preset bench && cmake --build --preset bench --target bench_physics_step
//   build/bench/bench/bench_physics_step
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"
#include "support/counting_allocator.h"

namespace {

using engine::Vector3;

// Builds a repeatable scene in an engine of its own and times single physics steps over it. The
// constructor creates the objects in a fixed order from one seeded generator and keeps raw
// pointers to the plane and the movers, which the per-step driver uses to keep them in motion. The
// benchmark runs 200 untimed steps first, then repeats the same drive-and-step pair under the
// timer and reads the allocation counter around that loop.
struct Level {
  engine::Engine engine;
  engine::GameObject* plane = nullptr;
  std::vector<engine::Rigidbody*> movers;

  explicit Level(int buildings) {
    engine::Log::SetStderrEnabled(false);
    engine::Scene& scene = engine.ActiveScene();
    // The fixed seed repeats the layout from run to run. Triggers and movers draw after the
    // buildings, so their places change with the building count.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spot(-900.0f, 900.0f), height(10.0f, 60.0f);

    engine::GameObject* ground = scene.CreateObject("Terrain");
    ground->transform().SetPosition({-1000, 0, -1000});
    auto* terrain = ground->AddComponent<engine::TerrainCollider>();
    // 101 samples a side make 100 cells of 20, or 2000 units: twice the 1000 offset above, and
    // wider than the 900 reach of the random positions.
    terrain->columns = terrain->rows = 101;
    terrain->spacing = 20.0f;
    terrain->heights.resize(101 * 101);
    for (int z = 0; z < 101; ++z)
      for (int x = 0; x < 101; ++x)
        terrain->heights[static_cast<std::size_t>(z * 101 + x)] = 3.0f * std::sin(0.2f * x) * std::cos(0.15f * z);
    terrain->Refresh();

    for (int i = 0; i < buildings; ++i) {
      engine::GameObject* b = scene.CreateObject("Building");
      float h = height(rng);
      // Half the height as centre puts the base at zero: a 40 high building sits at 20 and spans 0
      // to 40.
      b->transform().SetPosition({spot(rng), h * 0.5f, spot(rng)});
      auto* box = b->AddComponent<engine::BoxCollider>();
      box->size = {15, h, 15};
      box->Refresh();
    }
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* t = scene.CreateObject(i < 6 ? "Bounds" : "CheckPoint");
      t->SetLayer(engine::Layers::kIgnoreRaycast);
      // The six bounds span heights 0 to 200, so the plane at 80 flies inside all of them at once;
      // the other 24 triggers hang at its altitude.
      t->transform().SetPosition(i < 6 ? Vector3{0, 100, 0} : Vector3{spot(rng), 80, spot(rng)});
      auto* box = t->AddComponent<engine::BoxCollider>();
      box->size = i < 6 ? Vector3{2000, 200, 2000} : Vector3{30, 30, 1};
      box->isTrigger = true;
      box->Refresh();
    }

    plane = scene.CreateObject("Plane");
    plane->transform().SetPosition({0, 80, -800});
    auto* hull = plane->AddComponent<engine::BoxCollider>();
    hull->size = {1, 1, 6};
    hull->Refresh();
    auto* rb = plane->AddComponent<engine::Rigidbody>();
    rb->SetSleepingAllowed(false);
    rb->SetUseGravity(false);
    for (float side : {-1.0f, 1.0f}) {
      engine::GameObject* wing = scene.CreateObject("Wing", &plane->transform());
      // A wing 5 wide centred 3 out reaches from 0.5 to 5.5, so it starts at the hull's side.
      wing->transform().SetLocalPosition({side * 3.0f, 0, 0});
      auto* w = wing->AddComponent<engine::BoxCollider>();
      w->size = {5, 0.2f, 1.5f};
      w->Refresh();
    }
    for (Vector3 s : {Vector3{0, -0.5f, 2}, Vector3{-1, -0.5f, -1}, Vector3{1, -0.5f, -1}}) {
      engine::GameObject* wheel = scene.CreateObject("Wheel", &plane->transform());
      wheel->transform().SetLocalPosition(s);
      wheel->AddComponent<engine::WheelCollider>()->radius = 0.3f;
    }
    rb->SetVelocity({0, 0, 60});

    for (int i = 0; i < 12; ++i) {
      engine::GameObject* m = scene.CreateObject("Mover");
      m->transform().SetPosition({spot(rng) * 0.2f, 20.0f + static_cast<float>(i), spot(rng) * 0.2f});
      if (i % 2) {
        m->AddComponent<engine::SphereCollider>();
      } else {
        m->AddComponent<engine::BoxCollider>();
      }
      auto* body = m->AddComponent<engine::Rigidbody>();
      // Without sleep a resting body still costs its full share of each step.
      body->SetSleepingAllowed(false);
      movers.push_back(body);
    }
  }

  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(engine); }

  // Keeps the scene busy: the plane loops over the level, the movers are
  // thrown up again whenever they come to rest.
  void Tick(int step) {
    // Only the position wraps; the velocity is left alone, so the plane flies on.
    if (plane->transform().Position().z > 800.0f) plane->transform().SetPosition({0, 80, -800});
    // Goes by step count: every 50 steps is one simulated second at 0.02.
    if (step % 50 == 0)
      for (engine::Rigidbody* m : movers) m->SetVelocity({0, 8, 2});
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  engine::PhysicsWorld& world = level.World();
  int step = 0;
  for (int i = 0; i < 200; ++i) {  // settle and warm caches
    level.Tick(step++);
    world.PhysicsStep(0.02f);
  }
  // Read after the warm-up, so building the level and first-use growth stay out of the count.
  long long before = bench::g_allocations.load();
  long long steps = 0;
  for (auto _ : state) {
    level.Tick(step++);
    world.PhysicsStep(0.02f);
    ++steps;
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(steps));
  state.counters["objects"] = world.ObjectCount();
}
BENCHMARK(BM_PhysicsStep)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
