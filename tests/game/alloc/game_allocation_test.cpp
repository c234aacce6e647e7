// The real game, played by the autopilot through its menus, both level
// scenes in flight, a pause, the level-passed panel and a fuel-out on the
// fail panel, allocates nothing on the heap in a steady frame: one in which,
// and for ten frames before and two after which, nothing was activated,
// deactivated, created or destroyed, no routine or sound started or ended,
// no control was pressed, the autopilot recorded no finished flight,
// no scene loaded, the panel shown and the time scale held. Events (a
// checkpoint taken, a press, a fade starting) may allocate; the frames that
// follow them may not. A counting global operator new watches every frame.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the replaced operators pair malloc and free on purpose
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "autopilot/autopilot_app.h"
#include "platform/app/runner.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_system.h"
#include "registration/register_all.h"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

namespace fs = std::filesystem;

// What a frame showed, and what it allocated.
struct Frame {
  long long allocations;
  std::uint64_t activation;  // Engine::ActivationVersion
  std::size_t routines, voices;
  std::size_t flights;         // the autopilot's reports of finished flights
  std::uint64_t presses;       // pointer downs
  const engine::Scene* scene;  // compared only; gone after the run
  int level;                   // 1, 2: which level scene, 0: another
  float timeScale;
  int phase;
};

enum Phase { kMenu, kFlight, kPaused, kPassed, kFailed, kPhases };
const char* const kPhaseNames[kPhases] = {"menu", "flight", "paused", "passed", "failed"};

class AllocationWatch : public engine::EngineSystem {
 public:
  explicit AllocationWatch(engine::Engine& e) : engine_(e) { frames.reserve(40000); }

  void FrameEnd() override {
    const long long now = g_allocations.load(std::memory_order_relaxed);
    const engine::Scene& scene = engine_.ActiveScene();
    const int level = scene.name() == "Level1" ? 1 : (scene.name() == "Level2" ? 2 : 0);
    Frame f{now - last_,
            engine_.ActivationVersion(),
            engine_.routines().RunningCount(),
            static_cast<std::size_t>(engine::AudioSystem::Of(engine_).VoiceCount()),
            Flights(),
            engine::UiSystem::Of(engine_).PointerDownCount(),
            &scene,
            level,
            engine_.time().TimeScale(),
            PhaseNow()};
    if (frames.size() < frames.capacity()) frames.push_back(f);
    // The watch's own look-ups are not the game's.
    last_ = g_allocations.load(std::memory_order_relaxed);
  }

  std::vector<Frame> frames;

 private:
  std::size_t Flights() const {
    const auto* pilot = Volant::autopilot::AutopilotSystem::Find(engine_);
    return pilot ? pilot->Flights().size() : 0;
  }
  bool Shown(const char* name) const {
    const engine::GameObject* go = engine_.FindObject(name);
    return go && go->activeInHierarchy();
  }
  int PhaseNow() const {
    if (Shown("PausePanel")) return kPaused;
    if (Shown("FailMenu")) return kFailed;
    if (Shown("LevelPassed")) return kPassed;
    if (Shown("MainMenu")) return kMenu;
    return kFlight;
  }
  engine::Engine& engine_;
  long long last_ = 0;
};

bool Same(const Frame& a, const Frame& b) {
  return a.activation == b.activation && a.routines == b.routines && a.voices == b.voices && a.flights == b.flights &&
         a.presses == b.presses && a.scene == b.scene && a.timeScale == b.timeScale && a.phase == b.phase;
}

TEST(GameAllocation, SteadyFramesOnEveryPathAllocateNothing) {
  engine::Log::SetStderrEnabled(false);
  char pattern[] = "/tmp/volant-allocation-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string prefs = dir + "/prefs", script = dir + "/script.json";
  fs::create_directories(prefs);
  std::ofstream(prefs + "/prefs.json") << R"({"level": 0})";
  // Level 0 (first level scene) with a pause in flight, passed; level 1 (the
  // other scene) runs out of fuel and the autopilot retries from the fail panel.
  std::ofstream(script) << R"({"steps": [
    {"at": 0, "autopilot": {"reports": false, "revive": false}},
    {"at": 20, "call": "PauseController.Pause"},
    {"at": 24, "call": "PauseController.Unpause"},
    {"at": 95, "set": "FuelController.consumptionRate", "value": 20}
  ]})";
  const char* env = std::getenv("VOLANT_ASSETS");
  const std::string assets = env && *env ? env : "assets";

  engine::AppHooks hooks;
  hooks.registerTypes = &RegisterAllTypes;
  Volant::autopilot::AddAutopilotHooks(hooks);
  AllocationWatch* watch = nullptr;
  auto chained = hooks.beforeFirstFrame;
  hooks.beforeFirstFrame = [&](engine::Engine& e, const engine::RunOptions& o) {
    if (chained) chained(e, o);
    watch = e.AddSystem(std::make_unique<AllocationWatch>(e));
  };
  std::vector<Frame> frames;
  auto after = hooks.afterLastFrame;
  hooks.afterLastFrame = [&](engine::Engine& e, const engine::RunOptions& o) {
    frames = watch->frames;
    return after ? after(e, o) : 0;
  };
  const std::vector<std::string> args = {"volant", "--headless", "--autopilot", "--prefs",   prefs, "--script",
                                         script,   "--assets",   assets,        "--seconds", "125"};
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  const int status = engine::RunApp(static_cast<int>(argv.size()), argv.data(), hooks);
  fs::remove_all(dir);
  ASSERT_EQ(status, 0);
  ASSERT_GT(frames.size(), 7000u);

  // Steady: the same as the 10 frames before it (buffers have grown to what
  // the scene needs, fades and one-off work at a change are done) and the two
  // after it.
  constexpr std::size_t kSettle = 10;
  std::map<std::string, int> steady;
  std::vector<std::string> allocating;
  // The first second is the app's start: the SDKs answer their start-up.
  constexpr std::size_t kStart = 60;
  for (std::size_t i = kStart; i + 2 < frames.size(); ++i) {
    bool same = true;
    for (std::size_t j = i - kSettle; j <= i + 2; ++j) same = same && Same(frames[j], frames[i]);
    if (!same) continue;
    const std::string where = "Level" + std::to_string(frames[i].level) + " " + kPhaseNames[frames[i].phase];
    ++steady[where];
    if (frames[i].allocations != 0 && allocating.size() < 40)
      allocating.push_back("frame " + std::to_string(i) + " (" + where + "): " + std::to_string(frames[i].allocations) +
                           " allocations");
  }
  EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
  // Every path was seen long enough to tell.
  for (const char* where : {"Level1 menu", "Level1 flight", "Level1 paused", "Level1 passed", "Level2 menu",
                            "Level2 flight", "Level2 failed"}) {
    EXPECT_GE(steady[where], 5) << where << " " << ::testing::PrintToString(steady);
  }
}

}  // namespace
