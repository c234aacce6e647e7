// volant: the game. See `volant --help`.
#include "autopilot/autopilot_app.h"
#include "common/static_event.h"
#include "platform/app/monkey_hooks.h"
#include "platform/app/runner.h"
#include "registration/register_all.h"

int main(int argc, char** argv) {
  engine::AppHooks hooks;
  hooks.registerTypes = &RegisterAllTypes;
  Volant::autopilot::AddAutopilotHooks(hooks);
  // Soak runs also check the game's events; they never press a control that quits.
  engine::AddMonkeyHooks(hooks, {engine::SubscriberInvariants<StaticEvent>(), {"ExitButton"}});
  return engine::RunApp(argc, argv, hooks);
}
