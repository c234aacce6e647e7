// The autopilot's place in a run of the game: `volant --autopilot` installs
// the AutopilotSystem before the first frame, and the script action
// {"autopilot": {"pickups": false, "revive": true, "reports": false}}
// changes how it plays (collect pickups or ignore them, revive on the fail
// menu or retry) and whether it prints its report lines.
// A headless run quits once the game is complete; a windowed demo plays on.
#pragma once

namespace engine {
struct AppHooks;
}

namespace Volant::autopilot {

// Chains the autopilot into `hooks` (keeping what they already do).
void AddAutopilotHooks(engine::AppHooks& hooks);
// Registers the "autopilot" script action.
void RegisterAutopilotScriptActions();

}  // namespace Volant::autopilot
