// The soak runner's place in a run of the game.
//
// `--monkey SEED` adds a MonkeySystem (random play, written to a script
// file: `--monkey-script FILE`, by default volant-monkey-SEED.json in
// $TMPDIR or /tmp, never the working directory) and an InvariantSystem; `--invariants` adds only the latter, to
// check a replay of such a script. A broken invariant stops the run after
// that frame with exit status 3 and a message naming the frame, the
// invariant and the command that replays it.
#pragma once

#include <string>
#include <vector>

#include "platform/app/monkey_invariants.h"

namespace engine {

struct AppHooks;
struct RunOptions;

constexpr int kExitInvariantBroken = 3;

struct MonkeyExtras {
  // Checked after the engine's own invariants (e.g. the game's events).
  std::vector<NamedInvariant> invariants;
  // Registered component types whose controls the monkey never clicks.
  std::vector<std::string> avoidTypes;
};

// Chains the monkey and the invariant checks into `hooks`, keeping what they
// already do.
void AddMonkeyHooks(AppHooks& hooks, MonkeyExtras extras = {});

// The options of `--monkey-script FILE` and `--invariants` (kept in
// RunOptions::extra).
std::string MonkeyScriptPath(const RunOptions& options);
bool InvariantsRequested(const RunOptions& options);

// "frame 1234 (20.55 s): invariant 'time-scale' broken: the time scale is
// 2.000000" and, when a script replays the run, the replay command.
std::string DescribeBreak(const InvariantBreak& b, const RunOptions& options, const std::string& scriptPath,
                          const std::string& prefsCopy);

}  // namespace engine
