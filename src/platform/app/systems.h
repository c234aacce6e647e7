// The engine systems a run of the game installs, in a fixed order so that
// every run (and every replay) calls them in the same order.
#pragma once

namespace engine {

class Engine;
struct RunOptions;

void InstallSystems(Engine& engine, const RunOptions& options);
// Opens the game window; false (after saying so once) when none can be had,
// in which case the run goes on headless.
bool OpenWindow(Engine& engine, const RunOptions& options);
void CloseWindow(Engine& engine);

}  // namespace engine
