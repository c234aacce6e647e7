// The volant application: parses the command line, builds the engine with
// its systems, loads the build's scenes and runs the frame loop, headless or
// in a window. Returns the process exit status (0 normal, 1 internal error,
// 2 bad command line or input file).
#pragma once

#include <functional>

namespace engine {

class Engine;
struct RunOptions;

struct AppHooks {
  // Registers every component type; called once before anything is loaded.
  std::function<void()> registerTypes;
  // Called once the engine and its systems exist, before the first frame
  // (e.g. to add a player-simulating system for --autopilot or --monkey).
  std::function<void(Engine&, const RunOptions&)> beforeFirstFrame;
  // Called after the last frame, before the dump; a non-zero result becomes
  // the exit status (e.g. a broken invariant).
  std::function<int(Engine&, const RunOptions&)> afterLastFrame;
};

int RunApp(int argc, const char* const* argv, const AppHooks& hooks);

}  // namespace engine
