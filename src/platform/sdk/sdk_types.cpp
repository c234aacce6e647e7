/*
 * Adds the "ads" script action, whose handler turns a step's string into a press on the running
 * AdSimulator. The handler returns an empty string when the press landed and otherwise a text
 * saying why it did not.
 */
#include "platform/sdk/sdk_types.h"

#include "platform/core/engine.h"
#include "platform/scene_io/script_actions.h"
#include "platform/sdk/ad_simulator.h"

namespace engine {

void RegisterSdkTypes(TypeRegistry& /*registry*/) {
  ScriptActions::Add("ads",
                     [](Engine& engine, const Value& step) -> std::string {
                       const Value* control = step.Find("ads");
                       if (!control || !control->IsString()) return "'ads' must be \"close\" or \"click\"";
                       // Looked up, never added: systems must not be added while systems run.
                       auto* sim = engine.GetSystem<AdSimulator>();
                       // Tested before the word itself, so a misspelt control without a simulator
                       // is reported as the missing simulator.
                       if (!sim) return "no ad simulator is running";
                       const std::string& c = control->AsString();
                       bool shown = false;
                       if (c == "close")
                         shown = sim->PressClose();
                       else if (c == "click")
                         shown = sim->ClickAd();
                       else
                         return "'ads' must be \"close\" or \"click\", not '" + c + "'";
                       // Both presses return false when there was no ad to take them.
                       return shown ? std::string() : "no full-screen ad is shown";
                     },
                     {});
}

}  // namespace engine
