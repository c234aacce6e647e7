// A broken invariant stops a monkey run with exit status 3 and a message
// naming the frame, the invariant and the replay; replaying the monkey's
// script with the invariants on breaks at the very same frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/app/monkey_hooks.h"
#include "platform/app/runner.h"
#include "platform/app/script_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_script_actions.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_script_actions.h"
#include "support/temp_dir.h"

namespace {

// Plays a small menu with one trap button twice: first with a seeded monkey that records its
// script, then from that script with the invariants switched on. Play builds a new engine for each
// run, steps it until something asks to quit, and returns the exit status, the frame count and the
// closing message as an Outcome. The main test compares the two outcomes, so both runs have to
// start from the same scene and end at the same frame. The remaining tests cover a run without any
// checks and the command line options.
struct Outcome {
  int status = 0;
  std::int64_t frames = 0;
  std::string message;
};

// A menu with a few controls, one of them a trap; the extra invariant breaks
// in the frame after the trap was pressed.
Outcome Play(const engine::RunOptions& options, std::vector<engine::ScriptStep> steps) {
  engine::Engine e;
  e.scenes().ReplaceWithEmpty("Menu");
  engine::GameObject* menu = e.ActiveScene().CreateObject("Menu");
  menu->AddComponent<engine::Canvas>();
  for (const char* name : {"Play", "Settings", "Back", "Sound"})
    e.ActiveScene().CreateObject(name, &menu->transform())->AddComponent<engine::Button>();
  auto* trap = e.ActiveScene().CreateObject("Trap", &menu->transform())->AddComponent<engine::Button>();
  // The flag is shared by the button's listener and the invariant, each holding its own reference.
  // Nothing sets it back, so the invariant stays broken once the trap has been pressed.
  auto pressed = std::make_shared<bool>(false);
  trap->onClick.AddListener([pressed](const engine::Value&) { *pressed = true; });

  // The monkey's run passes no steps here, the replay those read from the recorded file.
  e.AddSystem(std::make_unique<engine::ScriptPlayer>(e, std::move(steps)));
  engine::AppHooks hooks;
  engine::AddMonkeyHooks(hooks, {{{"trap", [pressed](engine::Engine&) {
                                     return *pressed ? std::string("the trap was pressed") : std::string();
                                   }}}});
  hooks.beforeFirstFrame(e, options);
  while (!e.QuitRequested() && e.time().FrameCount() < 60 * 600) e.Step(1.0 / 60.0);
  Outcome o;
  // If nothing asks to quit, the loop ends at 60 * 600 = 36000 frames, ten minutes at sixty a
  // second.
  o.frames = e.time().FrameCount();
  ::testing::internal::CaptureStderr();
  // Standard error is captured around this call alone, so the message holds just what the hook
  // prints.
  o.status = hooks.afterLastFrame(e, options);
  o.message = ::testing::internal::GetCapturedStderr();
  return o;
}

TEST(MonkeyReplay, ABrokenInvariantStopsTheRunAndItsScriptReplaysTheBreakAtTheSameFrame) {
  engine::Log::SetStderrEnabled(false);
  // The monkey and the replay both play steps by action name, so the actions must be registered
  // before either run.
  engine::RegisterBuiltinScriptActions();
  engine::RegisterInputScriptActions();
  engine::RegisterUiScriptActions();
  test::TempDir temp("volant-replay");
  const std::string& dir = temp.path();
  const std::string script = dir + "/monkey.json";

  engine::RunOptions monkey;
  monkey.headless = true;
  // A fixed seed, so the trap is met at the same point in each run of the test.
  monkey.monkeySeed = 77;
  monkey.extra = {{"monkey-script", script}};
  Outcome first = Play(monkey, {});
  ASSERT_EQ(first.status, engine::kExitInvariantBroken) << first.message;
  ASSERT_GT(first.frames, 2) << "the trap should take the monkey a while";
  // The trailing space makes the number match whole: "frame 12 " is not found in "frame 120 ".
  const std::string frame = "frame " + std::to_string(first.frames) + " ";
  EXPECT_NE(first.message.find(frame), std::string::npos) << first.message;
  EXPECT_NE(first.message.find("invariant 'trap' broken: the trap was pressed"), std::string::npos) << first.message;
  EXPECT_NE(first.message.find("--script '" + script + "' --frames " + std::to_string(first.frames) + " --invariants"),
            std::string::npos)
      << first.message;
  EXPECT_NE(first.message.find("cp '" + script + ".prefs.json'"), std::string::npos) << first.message;

  std::vector<engine::ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(engine::LoadScriptFile(script, steps, error)) << error;
  engine::RunOptions replay;
  replay.headless = true;
  // No seed is set this time, so this key alone turns the checks on.
  replay.extra = {{"invariants", ""}};
  Outcome again = Play(replay, steps);
  EXPECT_EQ(again.status, engine::kExitInvariantBroken);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_NE(again.message.find(frame), std::string::npos) << again.message;
  EXPECT_EQ(again.message.find("replay:"), std::string::npos) << "a replay has no script of its own to name";

  // Both files go first, because rmdir removes only an empty directory.
  std::remove(script.c_str());
  std::remove((script + ".prefs.json").c_str());
  ::rmdir(dir.c_str());
}

TEST(MonkeyReplay, NeitherMonkeyNorInvariantsMeansNoChecks) {
  engine::Engine e;
  engine::AppHooks hooks;
  // This invariant is broken at any time, so a single check would be enough to stop the run.
  engine::AddMonkeyHooks(hooks, {{{"always", [](engine::Engine&) { return std::string("broken"); }}}});
  engine::RunOptions plain;
  hooks.beforeFirstFrame(e, plain);
  e.Step(1.0 / 60.0);
  EXPECT_FALSE(e.QuitRequested());
  EXPECT_EQ(hooks.afterLastFrame(e, plain), 0);
}

TEST(MonkeyCommandLine, OptionsAreParsedAndTheMonkeyWillNotTakeAScript) {
  const char* ok[] = {"volant", "--headless", "--monkey", "5", "--monkey-script", "/tmp/m.json", "--seconds", "9"};
  engine::RunOptions o;
  std::string error;
  ASSERT_TRUE(engine::ParseCommandLine(8, ok, o, error)) << error;
  EXPECT_EQ(o.monkeySeed, 5u);
  EXPECT_EQ(engine::MonkeyScriptPath(o), "/tmp/m.json");
  // The option was not given, so this is false, although a monkey run checks the invariants all
  // the same, as the first test shows.
  EXPECT_FALSE(engine::InvariantsRequested(o));

  const char* check[] = {"volant", "--script", "m.json", "--invariants"};
  engine::RunOptions c;
  ASSERT_TRUE(engine::ParseCommandLine(4, check, c, error)) << error;
  EXPECT_TRUE(engine::InvariantsRequested(c));
  EXPECT_EQ(engine::MonkeyScriptPath(c), "");

  const char* both[] = {"volant", "--monkey", "5", "--script", "m.json"};
  engine::RunOptions b;
  EXPECT_FALSE(engine::ParseCommandLine(5, both, b, error));
  EXPECT_NE(error.find("cannot be combined with --script"), std::string::npos) << error;

  engine::RunOptions d;
  const char* byDefault[] = {"volant", "--monkey", "12"};
  ASSERT_TRUE(engine::ParseCommandLine(3, byDefault, d, error));
  // By default in the temp directory, never the working directory.
  const char* tmp = std::getenv("TMPDIR");
  // An unset and an empty TMPDIR both fall back to /tmp. The seed is part of the name, so runs
  // with different seeds write different files.
  EXPECT_EQ(engine::MonkeyScriptPath(d), std::string(tmp && *tmp ? tmp : "/tmp") + "/volant-monkey-12.json");
}

}  // namespace
