/*
 * Ties the autopilot into a run of the game at type registration, before the first frame and after
 * the last one. Each hook wraps the callback already in place and runs it first, so what was
 * chained earlier keeps its turn. The hooks and the script action keep no state between them: one
 * installs the pilot in the engine, the others look it up there. A script step can therefore
 * change the options of a pilot that is already flying.
 */
#include "autopilot/autopilot_app.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "autopilot/autopilot.h"
#include "autopilot/soak_tally.h"
#include "platform/app/command_line.h"
#include "platform/app/runner.h"
#include "platform/core/engine.h"
#include "platform/scene_io/script_actions.h"

namespace Volant::autopilot {

void RegisterAutopilotScriptActions() {
  engine::ScriptActions::Add(
      "autopilot",
      [](engine::Engine& engine, const engine::Value& step) -> std::string {
        const engine::Value* settings = step.Find("autopilot");
        if (!settings || !settings->IsObject())
          return "'autopilot' must be an object such as {\"pickups\": false, \"revive\": true, \"reports\": false, "
                 "\"active\": true, \"course\": true}";
        AutopilotSystem* pilot = AutopilotSystem::Find(engine);
        if (!pilot) return "autopilot: not running (start with --autopilot)";
        // Settings take effect as they are met, so an error on a later one leaves the earlier ones
        // in force.
        for (const auto& [key, value] : settings->Members()) {
          if (!value.IsBool()) return "autopilot: '" + key + "' must be true or false";
          if (key == "pickups")
            pilot->Options().collectPickups = value.AsBool();
          else if (key == "revive")
            pilot->Options().revive = value.AsBool();
          else if (key == "reports")
            pilot->Options().printReports = value.AsBool();
          else if (key == "active")
            pilot->Options().active = value.AsBool();
          else if (key == "course")
            pilot->Options().followCourse = value.AsBool();
          else if (key == "quit")
            pilot->Options().quitWhenComplete = value.AsBool();
          else
            return "autopilot: unknown setting '" + key + "' (known: pickups, revive, reports, active, course, quit)";
        }
        return {};
      },
      {});
}

void AddAutopilotHooks(engine::AppHooks& hooks) {
  // The old callback is moved into the closure before the new one is assigned over it; captured by
  // reference, the hook would call itself without end.
  hooks.registerTypes = [previous = std::move(hooks.registerTypes)] {
    if (previous) previous();
    RegisterAutopilotScriptActions();
  };
  hooks.beforeFirstFrame = [previous = std::move(hooks.beforeFirstFrame)](engine::Engine& engine,
                                                                          const engine::RunOptions& o) {
    if (previous) previous(engine, o);
    if (!o.autopilot) return;
    AutopilotOptions options;
    options.quitWhenComplete = o.headless;
    // The name alone switches this on; the value beside it is not read.
    for (const auto& [name, value] : o.extra)
      if (name == "novice") options.novice = true;
    AutopilotSystem::Install(engine, options);
    // A soak's table: what the run went through.
    if (o.monkeySeed) engine.AddSystem(std::make_unique<SoakTally>(engine));
  };
  hooks.afterLastFrame = [previous = std::move(hooks.afterLastFrame)](engine::Engine& engine,
                                                                      const engine::RunOptions& o) {
    // The exit status is the earlier hook's, or 0 without one; how the flights went does not
    // change it.
    int status = previous ? previous(engine, o) : 0;
    // Finishing the run before the tally is printed puts the last flight's report and the summary
    // ahead of the tally line.
    if (AutopilotSystem* pilot = AutopilotSystem::Find(engine)) pilot->FinishRun();
    if (const SoakTally* tally = engine.GetSystem<SoakTally>()) {
      std::printf("%s\n", tally->Line().c_str());
      std::fflush(stdout);
    }
    return status;
  };
}

}  // namespace Volant::autopilot
