// Frames of the level scene drawn at 1280×720 with the offscreen video driver
// (Mesa's software rasteriser unless a display driver is chosen through
// SDL_VIDEODRIVER), with and without the camera's image effects. Reported
// per frame: simulation CPU time (everything before drawing), render
// submission CPU time, present time (swap; the software rasteriser finishes
// the frame there), frames per second and the process's peak memory.
//
// The level scene is loaded from the build's assets; it is dressed with the
// visuals of a level in flight (island, sea, buildings, take-off platform,
// checkpoint gates, glowing pickups, birds, the plane with its trails and a
// burst) so the renderer has a level's worth of work whatever the scene
// files carry yet. VOLANT_BENCH_SCREENSHOTS=DIR writes the last frame of
// each run there.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/window/window_system.h"
#include "registration/register_all.h"
#include "support/build_scenes.h"

namespace {

using engine::Color;
using engine::Vector3;

// Flies the plane on a wide circle so trails grow and the view changes.
class BenchFlight : public engine::Behaviour {
 protected:
  void OnFrame() override {
    angle_ += 0.2f * engine().time().DeltaTime();
    Vector3 p{150 * std::cos(angle_), 40 + 5 * std::sin(3 * angle_), 150 * std::sin(angle_)};
    transform().SetPosition(p);
    transform().LookAt(p + Vector3{-std::sin(angle_), 0, std::cos(angle_)});
  }

 private:
  float angle_ = 0;
};

class BenchChase : public engine::Behaviour {
 public:
  engine::Transform* target = nullptr;

 protected:
  void OnLateFrame() override {
    Vector3 back = target->Forward() * -12.0f + Vector3{0, 4, 0};
    transform().SetPosition(target->Position() + back);
    transform().LookAt(target->Position());
  }
};

engine::MeshRenderer* Mesh(engine::Scene& s, const char* mesh, Vector3 pos, Vector3 scale, Color color,
                           engine::Transform* parent = nullptr) {
  auto* go = s.CreateObject(mesh, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalScale(scale);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  return r;
}

void DressLevel(engine::Engine& e) {
  engine::Scene& s = e.ActiveScene();
  auto* look = s.CreateObject("Look")->AddComponent<engine::RenderSettings>();
  look->fogDensity = 0.003f;
  s.CreateObject("Sun")->AddComponent<engine::Light>()->transform().SetEulerAngles({50, -30, 0});
  Mesh(s, "plane", {0, -1, 0}, {200, 1, 200}, {0.15f, 0.4f, 0.65f});
  Mesh(s, "island", {0, 0, 0}, {400, 120, 400}, {1, 1, 1});
  for (int i = 0; i < 30; ++i) {
    float a = static_cast<float>(i) * 0.7f;
    float height = 6.0f + static_cast<float>(i % 5);
    Mesh(s, "building", {60 * std::cos(a) + static_cast<float>(10 * i % 7), 8, 60 * std::sin(a)}, {6, height, 6},
         {0.8f, 0.78f, 0.72f});
  }
  Mesh(s, "platform", {150, 10, 0}, {20, 2, 60}, {1, 1, 1});
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 0.785f;
    auto* gate = Mesh(s, "torus", {150 * std::cos(a), 40, 150 * std::sin(a)}, {20, 20, 20}, {1, 0.6f, 0.1f});
    gate->transform().SetEulerAngles({90, -a * 57.3f, 0});
    gate->emission = {0.4f, 0.2f, 0};
  }
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>(i) * 0.628f + 0.3f;
    auto* pickup = Mesh(s, "sphere", {140 * std::cos(a), 42, 140 * std::sin(a)}, {3, 3, 3}, {0.3f, 0.9f, 1, 0.7f});
    pickup->emission = {0.3f, 0.8f, 1};
    Mesh(s, "ring", {}, {1.6f, 1.6f, 1.6f}, {1, 1, 1}, &pickup->transform())->emission = {0.6f, 0.9f, 1};
  }
  Mesh(s, "blimp", {-80, 90, 60}, {30, 30, 30}, {0.9f, 0.3f, 0.3f});
  for (int i = 0; i < 20; ++i)
    Mesh(s, "bird", {20.0f + 3 * (i % 5), 60.0f + (i / 5) * 2.0f, -40.0f + 2 * i}, {2, 2, 2}, {0.2f, 0.2f, 0.25f});

  auto* plane = s.CreateObject("Plane");
  plane->AddComponent<BenchFlight>();
  Mesh(s, "plane-model", {}, {2, 2, 2}, {0.9f, 0.2f, 0.15f}, &plane->transform());
  Mesh(s, "propeller", {0, 0, 1.6f}, {1.5f, 1.5f, 1.5f}, {1, 1, 1}, &plane->transform())
      ->transform()
      .SetLocalEulerAngles({90, 0, 0});
  for (float side : {-2.0f, 2.0f}) {
    auto* tip = s.CreateObject("Wingtip", &plane->transform());
    tip->transform().SetLocalPosition({side, 0, 0});
    auto* trail = tip->AddComponent<engine::TrailRenderer>();
    trail->time = 2;
    trail->color = {1, 1, 1, 0.6f};
  }
  auto* slam = s.CreateObject("Slam", &plane->transform())->AddComponent<engine::ParticleSystem>();
  slam->rate = 60;
  slam->lifetime = 1.5f;
  slam->color = {1, 0.8f, 0.3f};
  slam->playOnAwake = true;

  // The scene's own camera if it has one, else a chase camera.
  engine::Camera* cam = engine::Camera::Main(e);
  if (!cam) {
    auto* go = s.CreateObject("Main Camera");
    go->SetTag(engine::Camera::kMainCameraTag);
    cam = go->AddComponent<engine::Camera>();
  }
  auto* chase = cam->gameObject().AddComponent<BenchChase>();
  chase->target = &plane->transform();
}

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_LevelFrame(benchmark::State& state) {
  // Bit mask of the camera's effects: 1 bloom, 2 colour correction, 4 film grain.
  auto effects = static_cast<int>(state.range(0));
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetStderrEnabled(false);
  RegisterAllTypes();
  engine::PreferenceStore prefs;
  engine::Engine e;
  e.SetPrefs(&prefs);
  engine::SceneLoader loader(VOLANT_ASSETS_DIR);
  std::string error;
  if (!bench::UseBuildScenes(e, loader, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The visuals below are the renderer's workload; the level's own objects
  // add the game's simulation. A scene that does not load (while its types
  // are still being written) leaves the dressing alone, and says so.
  if (!e.scenes().LoadNow(1, &error)) state.SetLabel("level scene not loaded: " + error.substr(0, 80));
  engine::WindowOptions options;
  options.vsync = false;
  options.screenshotPath = "";
  // VOLANT_BENCH_SIZE=2340x1080 measures another window size (a phone's).
  if (const char* size = std::getenv("VOLANT_BENCH_SIZE")) std::sscanf(size, "%dx%d", &options.width, &options.height);
  engine::WindowSystem* window = engine::WindowSystem::Create(e, options, error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  DressLevel(e);
  engine::Camera* cam = engine::Camera::Main(e);
  // The scene's camera may carry effects of its own: each one is set here.
  auto& go = cam->gameObject();
  auto* bloom = go.GetComponent<engine::Bloom>() ? go.GetComponent<engine::Bloom>() : go.AddComponent<engine::Bloom>();
  bloom->intensity = 0.8f;
  bloom->threshold = 0.6f;
  bloom->SetEnabled((effects & 1) != 0);
  auto* cc = go.GetComponent<engine::ColorCorrection>() ? go.GetComponent<engine::ColorCorrection>()
                                                        : go.AddComponent<engine::ColorCorrection>();
  cc->saturation = 0.4f;
  cc->SetEnabled((effects & 2) != 0);
  auto* grain = go.GetComponent<engine::FilmGrain>() ? go.GetComponent<engine::FilmGrain>()
                                                     : go.AddComponent<engine::FilmGrain>();
  grain->SetEnabled((effects & 4) != 0);
  for (int i = 0; i < 30; ++i) e.Step(1.0 / 60.0);  // warm up: uploads, trails
  // VOLANT_BENCH_SHADOWS=1 or 0 overrides the driver's shadow default (set
  // after the warm-up: the scene's quality settings apply theirs at start).
  if (const char* shadows = std::getenv("VOLANT_BENCH_SHADOWS"))
    engine::RenderQuality::Current().shadows = shadows[0] == '1';
  // VOLANT_BENCH_RESOLUTION=0.75 draws the scene at that scale of the window
  // (without it the driver's Auto choice holds).
  if (const char* scale = std::getenv("VOLANT_BENCH_RESOLUTION")) {
    engine::RenderQuality::Current().resolutionAuto = false;
    engine::RenderQuality::Current().resolutionScale = std::strtof(scale, nullptr);
  }

  double sim = 0, render = 0, present = 0;
  for (auto _ : state) {
    e.Step(1.0 / 60.0);
    sim += window->LastSimulationSeconds();
    render += window->LastRenderSeconds();
    present += window->LastPresentSeconds();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["sim_ms"] = 1000.0 * sim / n;
  state.counters["render_submit_ms"] = 1000.0 * render / n;
  state.counters["present_ms"] = 1000.0 * present / n;
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = window->LastFrame().drawCalls;
  state.counters["triangles"] = window->LastFrame().triangles;
  state.counters["culled"] = window->LastFrame().culled;
  state.counters["post"] = window->LastFrame().postProcessed ? 1 : 0;
  state.counters["peak_MB"] = PeakMegabytes();
  // VOLANT_BENCH_SCREENSHOTS=DIR keeps a picture of what each run measured.
  if (const char* dir = std::getenv("VOLANT_BENCH_SCREENSHOTS"))
    window->WriteScreenshot(std::string(dir) + "/level-effects-" + std::to_string(effects) + ".png");
}
BENCHMARK(BM_LevelFrame)
    ->ArgName("effects")
    ->Arg(0)
    ->Arg(7)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
