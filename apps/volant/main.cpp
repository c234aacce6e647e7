// volant: the game. See `volant --help`.
#include "autopilot/autopilot_app.h"
#include "common/static_event.h"
#include "flow_checks.h"
#include "platform/app/monkey_hooks.h"
#include "platform/app/runner.h"
#include "registration/register_all.h"

int main(int argc, char** argv) {
  engine::AppHooks hooks;
  hooks.registerTypes = &RegisterAllTypes;
  Volant::autopilot::AddAutopilotHooks(hooks);
  // Soak runs also check the game's events and its flow; they never press a
  // control that quits.
  std::vector<engine::NamedInvariant> invariants = engine::SubscriberInvariants<StaticEvent>();
  for (engine::NamedInvariant& inv : engine::FlowInvariants(GameFlowNames())) invariants.push_back(std::move(inv));
  engine::AddMonkeyHooks(hooks, {std::move(invariants), {"ExitButton"}});
  return engine::RunApp(argc, argv, hooks);
}
