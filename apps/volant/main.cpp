// volant: the game. See `volant --help`.
#include "autopilot/autopilot_app.h"
#include "platform/app/runner.h"
#include "registration/register_all.h"

int main(int argc, char** argv) {
  engine::AppHooks hooks;
  hooks.registerTypes = &RegisterAllTypes;
  Volant::autopilot::AddAutopilotHooks(hooks);
  return engine::RunApp(argc, argv, hooks);
}
