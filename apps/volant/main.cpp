// volant: the game. See `volant --help`.
#include "platform/app/runner.h"
#include "registration/register_all.h"

int main(int argc, char** argv) {
  engine::AppHooks hooks;
  hooks.registerTypes = &RegisterAllTypes;
  return engine::RunApp(argc, argv, hooks);
}
