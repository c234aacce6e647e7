// The engine systems a run of the game installs, in a fixed order so that
// every run (and every replay) calls them in the same order.
#pragma once

namespace engine {

class Engine;
struct RunOptions;

// Stored setting of the window size in pixels, used when the command line
// gives no --window (both keys set, each 64 to 16384).
inline constexpr const char* kPrefWindowWidth = "WindowWidth";
inline constexpr const char* kPrefWindowHeight = "WindowHeight";

void InstallSystems(Engine& engine, const RunOptions& options);
// Opens the game window; false (after saying so once) when none can be had,
// in which case the run goes on headless.
bool OpenWindow(Engine& engine, const RunOptions& options);
void CloseWindow(Engine& engine);

}  // namespace engine
