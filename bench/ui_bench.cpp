// UI and audio costs: routing a pointer through menu-sized canvases, a
// click's persistent calls, and a frame of the audio system with voices
// playing (their volumes faded every frame, as the music fades do).
#include <benchmark/benchmark.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace {

// `panels` panels of a 4 × 4 grid of labelled buttons each, on three canvases.
engine::Button* BuildMenus(engine::Scene& scene, int panels) {
  engine::Button* last = nullptr;
  // Canvas c gets sortOrder c, so the button returned at the end belongs to the canvas with the
  // highest order: the last one of its last panel. With panels at 0 no button is made and the
  // result is null.
  for (int c = 0; c < 3; ++c) {
    engine::GameObject* canvas = scene.CreateObject("Canvas" + std::to_string(c));
    canvas->AddComponent<engine::Canvas>()->sortOrder = c;
    for (int p = 0; p < panels; ++p) {
      engine::GameObject* panel = scene.CreateObject("Panel", &canvas->transform());
      panel->AddComponent<engine::CanvasGroup>();
      for (int i = 0; i < 16; ++i) {
        engine::GameObject* b = scene.CreateObject("Button", &panel->transform());
        auto* rt = b->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        // The column is i % 4 and the row i / 4: i = 6 gives column 2, row 1, so (1000, 400).
        // Steps of 400 and 250 against a size of 300 by 150 leave a gap of 100 both ways. Every
        // panel repeats the same positions.
        rt->anchoredPosition = {200.0f + 400.0f * (i % 4), 150.0f + 250.0f * (i / 4)};
        rt->sizeDelta = {300, 150};
        b->AddComponent<engine::Image>();
        last = b->AddComponent<engine::Button>();
        engine::GameObject* label = scene.CreateObject("Label", &b->transform());
        label->AddComponent<engine::Text>()->SetText("Button");
      }
    }
  }
  return last;
}

void BM_PointerTapThroughMenus(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine e;
  BuildMenus(e.ActiveScene(), static_cast<int>(state.range(0)));
  engine::UiSystem& ui = engine::UiSystem::Of(e);
  int clicks = 0;
  for (auto _ : state) {
    // This point equals the anchoredPosition of the grid's last button, i = 15: 200 + 400 * 3 and
    // 150 + 250 * 3. Down and up share pointer 0 and the point, so together they form one tap.
    ui.PointerDown(0, {1400, 900});
    ui.PointerUp(0, {1400, 900});
    ++clicks;
  }
  state.SetItemsProcessed(state.iterations());
  // Each of the 16 buttons in a panel brings an Image and a label's Text, hence 32 per panel on
  // three canvases: 384 for an argument of 4.
  state.counters["graphics"] = static_cast<double>(3 * state.range(0) * 32);
  benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_PointerTapThroughMenus)->Arg(1)->Arg(4);

// Reflect makes Bump callable by name, which is how a persistent call refers to its operation.
class Counter : public engine::Behaviour {
 public:
  int n = 0;
  void Bump() { ++n; }
  static void Reflect(engine::TypeBuilder<Counter>& t) { t.Operation("Bump", &Counter::Bump); }
};

void BM_ClickWithFourPersistentCalls(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::RegisterUiTypes(engine::TypeRegistry::Instance());
  // The name given here must match the one in the calls below, and has to be known before the
  // first press.
  engine::TypeRegistry::Instance().Add<Counter>("BenchCounter");
  engine::Engine e;
  engine::GameObject* target = e.ActiveScene().CreateObject("Target");
  auto* counter = target->AddComponent<Counter>();
  engine::Button* button = BuildMenus(e.ActiveScene(), 1);
  for (int i = 0; i < 4; ++i) button->onClick.calls.push_back({target, "Target", "BenchCounter", "Bump", {}, false});
  // Press is called on the button directly, so the time holds no pointer routing; one item is one
  // press with its four calls.
  for (auto _ : state) button->Press();
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(counter->n);
}
BENCHMARK(BM_ClickWithFourPersistentCalls);

void BM_AudioFrameWithFadingVoices(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine e;
  std::vector<engine::AudioSource*> sources;
  auto clip = engine::AudioClips::Find("synth:flight-theme");
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = e.ActiveScene().CreateObject("Source")->AddComponent<engine::AudioSource>();
    s->clip = clip;
    // Looping keeps the voices busy however many iterations the library chooses to run.
    s->loop = true;
    s->Play();
    sources.push_back(s);
  }
  engine::AudioSystem& audio = engine::AudioSystem::Of(e);
  float v = 1.0f;
  for (auto _ : state) {
    // The volume drops by one percent a frame and returns to 1 once it is at or below 0.01, after
    // about 459 frames. It therefore differs from the previous frame's value each time.
    v = v > 0.01f ? v * 0.99f : 1.0f;
    for (auto* s : sources) s->SetVolume(v);
    // The whole engine step is timed, not the audio system alone.
    e.Step(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["voices"] = audio.VoiceCount();
}
BENCHMARK(BM_AudioFrameWithFadingVoices)->Arg(2)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
