// Input layer: what the pilot's control step pays to read its names (50
// times a second), and the per-frame update of the shipped desktop input map.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace {

bool UseShippedMap(engine::InputSystem& input, benchmark::State& state) {
  engine::InputMap map;
  std::string error;
  if (!engine::InputMap::LoadFile(std::string(VOLANT_ASSETS_DIR) + "/input.json", map, error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  input.SetMap(std::move(map));
  return true;
}

// The reads of one control step: five axes and one button, in desktop mode
// (virtual and mapped sources both consulted).
void BM_PilotInputReads(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine e;
  auto& input = engine::InputSystem::Of(e);
  if (!UseShippedMap(input, state)) return;
  input.SetMode(engine::InputMode::Desktop);
  for (const char* name : {"Roll", "Pitch", "Throttle"}) input.RegisterVirtualAxis(name)->Update(0.25f);
  input.SetKey("e", true);
  input.FrameBegin();
  for (auto _ : state) {
    float sum = input.GetAxis("Mouse Y") + input.GetAxis("Pitch") + input.GetAxis("Yaw") + input.GetAxis("Throttle") +
                input.GetAxis("Roll");
    bool brakes = input.GetButton("Brakes");
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(brakes);
  }
}
BENCHMARK(BM_PilotInputReads);

// One frame of the input system with the shipped map in desktop mode: the
// key, mouse and gamepad axes advance, then the frame's edges are cleared.
void BM_DesktopInputFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine e;
  auto& input = engine::InputSystem::Of(e);
  if (!UseShippedMap(input, state)) return;
  input.SetMode(engine::InputMode::Desktop);
  bool held = false;
  for (auto _ : state) {
    held = !held;
    input.SetKey("right", held);
    input.Devices().AddMouseMotion({1.0f, -2.0f});
    input.FrameBegin();
    input.FrameEnd();
  }
}
BENCHMARK(BM_DesktopInputFrame);

}  // namespace

BENCHMARK_MAIN();
