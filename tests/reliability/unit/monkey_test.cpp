// The monkey's input and its script: what it plays is what a replay of its
// file plays, the file is whole after every step, holds end, and controls
// are picked among the interactable ones.
#include "platform/app/monkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/script_player.h"
#include "platform/input/input_script_actions.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/script_actions.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_script_actions.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

// Stands for a control that must never be pressed (one that quits).
class QuitMarker : public engine::Behaviour {};

// The menu holds three buttons, of which the monkey may press only Play: Locked is not
// interactable and Quit carries the marker type to avoid. The click checks in the tests rest on
// this.
class MonkeyTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    engine::RegisterBuiltinScriptActions();
    engine::RegisterInputScriptActions();
    engine::RegisterUiScriptActions();
    // SetUp runs for every test, but the type registry is shared by the whole process, so the
    // types are added only the first time.
    static bool registered = false;
    if (!registered) {
      registered = true;
      engine::RegisterUiTypes(engine::TypeRegistry::Instance());
      engine::TypeRegistry::Instance().Add<QuitMarker>("MonkeyTestQuitMarker");
    }
    // The player starts without steps and the engine takes ownership of it. It must exist before
    // AddMonkey, which hands the monkey a reference to it.
    player_ = Engine().AddSystem(std::make_unique<engine::ScriptPlayer>(Engine(), std::vector<engine::ScriptStep>{}));
    engine::InputMap map;
    engine::AxisBinding roll;
    roll.name = "Roll";
    roll.positive = {"right"};
    roll.negative = {"left"};
    map.AddAxis(roll);
    engine::AxisBinding throttle;
    throttle.name = "Throttle";
    throttle.positive = {"left shift"};
    throttle.gravity = 0;
    map.AddAxis(throttle);
    engine::ButtonBinding cancel;
    // The pilot test counts presses of this button as pauses.
    cancel.name = "Cancel";
    cancel.keys = {"escape"};
    map.AddButton(cancel);
    engine::InputSystem::Of(Engine()).SetMap(map);

    engine::GameObject* menu = Create("Menu");
    menu->AddComponent<engine::Canvas>();
    Create("Play", &menu->transform())->AddComponent<engine::Button>();
    Create("Locked", &menu->transform())->AddComponent<engine::Button>()->interactable = false;
    engine::GameObject* quit = Create("Quit", &menu->transform());
    quit->AddComponent<engine::Button>();
    quit->AddComponent<QuitMarker>();
  }
  void TearDown() override { EngineFixture::TearDown(); }
  // Call it after SetUp. The engine owns the monkey, so the returned pointer is only for looking
  // at it.
  engine::MonkeySystem* AddMonkey(std::uint64_t seed, bool withPilot = false) {
    engine::MonkeyOptions o;
    o.seed = seed;
    o.withPilot = withPilot;
    o.scriptPath = dir_ + "/m.json";
    o.avoidTypes = {"MonkeyTestQuitMarker"};
    return Engine().AddSystem(std::make_unique<engine::MonkeySystem>(Engine(), *player_, o));
  }
  // Reads the file from disk on every call, so a test sees what has been written up to that frame.
  // A failed read fails the test but does not stop it.
  std::vector<engine::ScriptStep> ReadScript() {
    std::vector<engine::ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(engine::LoadScriptFile(dir_ + "/m.json", steps, error)) << error;
    return steps;
  }

  engine::ScriptPlayer* player_ = nullptr;
  test::TempDir temp_{"volant-monkey"};
  // Members are initialised in the order they are declared, so temp_ must stay above dir_.
  std::string dir_ = temp_.path();
};

TEST_F(MonkeyTest, TheScriptIsWholeAfterEveryStepAndHoldsWhatWasPlayed) {
  engine::MonkeySystem* monkey = AddMonkey(11);
  std::size_t seen = 0;
  for (int frame = 0; frame < 3600 && seen < 40; ++frame) {
    Step();
    // The file is read back only when the count has moved, so each new step is checked in the
    // frame that brought it. The loop allows 3600 frames for the forty steps wanted.
    if (monkey->StepCount() != seen) {
      seen = monkey->StepCount();
      ASSERT_EQ(ReadScript().size(), seen) << "frame " << frame;
    }
  }
  ASSERT_GE(seen, 40u);
  EXPECT_TRUE(monkey->ScriptOk());
}

TEST_F(MonkeyTest, PlaysPlausibleInputAndEndsEveryHold) {
  AddMonkey(5);
  RunFor(600);  // ten minutes
  std::vector<engine::ScriptStep> steps = ReadScript();
  std::map<std::string, int> actions;
  std::map<std::string, int> held;  // "key escape" → downs minus ups
  int clicks = 0, throttleSteps = 0, throttleOpen = 0;
  double lastAt = -1;
  for (const auto& s : steps) {
    ++actions[s.action];
    EXPECT_GE(s.at, lastAt) << "steps must come in time order";
    lastAt = s.at;
    if (s.action == "click") {
      ++clicks;
      EXPECT_EQ(s.body.Find("click")->AsString(), "Menu/Play") << "only the interactable, allowed control";
    } else if (s.action == "axis" && s.body.Find("axis")->AsString() == "Throttle") {
      ++throttleSteps;
      // Adds one for each throttle step at 0.4 or more. The check after the loop wants strictly
      // more than seven in ten: 8 of 10 gives 80 > 70 and passes, 7 of 10 gives 70 > 70 and fails.
      throttleOpen += s.body.Find("value")->AsNumber() >= 0.4;
    } else if (s.action == "key" || s.action == "button") {
      std::string name = s.action + " " + s.body.Find(s.action)->AsString();
      // A press adds one and a release takes one away, so press and release run 1, 0. A release
      // that comes first gives -1 and fails the next line.
      held[name] += s.body.Find("held")->AsBool() ? 1 : -1;
      EXPECT_GE(held[name], 0) << "released before it was held";
    }
  }
  // Indexing the map with an action that was never played creates a zero, which then fails the
  // check.
  for (const char* a : {"click", "axis", "button", "key", "touch", "accel", "focus"})
    EXPECT_GT(actions[a], 0) << a << " never played";
  EXPECT_GT(clicks, 100);
  // A lever is left mostly well open, so flights happen.
  EXPECT_GT(throttleOpen * 10, throttleSteps * 7);
  // At most the holds of the last second and a half are still down.
  int stillHeld = 0;
  for (const auto& [name, n] : held) stillHeld += n;
  EXPECT_LE(stillHeld, 3);
}

TEST_F(MonkeyTest, AroundAPilotItInterruptsAndTakesTheSticksOnlyInSpells) {
  // The pilot's settings step, as the autopilot registers it.
  engine::ScriptActions::Add("autopilot", [](engine::Engine&, const engine::Value&) { return std::string(); }, {});
  AddMonkey(21, true);
  RunFor(3600);  // an hour
  std::vector<engine::ScriptStep> steps = ReadScript();
  ASSERT_FALSE(steps.empty());
  ASSERT_EQ(steps[0].action, "autopilot");
  EXPECT_FALSE(steps[0].body.Find("autopilot")->Find("quit")->AsBool()) << "a soak plays on after the game";
  // A spell is a stretch in which the pilot is switched off and the monkey has the sticks.
  bool spell = false;
  // A negative courseOffAt means that the course is with the pilot.
  double spellFrom = 0, courseOffAt = -1;
  int spells = 0, doubles = 0, pauses = 0, focusLosses = 0, settings = 0, courseOffs = 0;
  std::string lastClick;
  double lastClickAt = -1;
  for (const auto& s : steps) {
    if (s.action == "autopilot") {
      const engine::Value& v = *s.body.Find("autopilot");
      if (const engine::Value* active = v.Find("active")) {
        // Passes only when active equals spell. Outside a spell only active = false is accepted,
        // which starts one; a second false would compare false with false and fail.
        ASSERT_NE(active->AsBool(), !spell) << "spells start and end in turn, at " << s.at;
        // The flag still has its old value here, so true means that this step ends a spell. The
        // slack of 0.05 is three frames at sixty a second.
        if (spell) {
          EXPECT_GE(s.at - spellFrom, 5.0 - 0.05);
          EXPECT_LE(s.at - spellFrom, 40.0 + 0.05);
        }
        spell = !active->AsBool();
        spellFrom = s.at;
        // The flag has just been updated, so this counts starts and not ends.
        spells += spell;
      } else if (const engine::Value* course = v.Find("course")) {
        if (!course->AsBool()) {
          ++courseOffs;
          courseOffAt = s.at;
        } else {
          ASSERT_GE(courseOffAt, 0) << "the course is given back only after it was taken away";
          // The 40 is the longest spell allowed above, added to the 200 that the course itself may
          // be away.
          EXPECT_LE(s.at - courseOffAt, 200.0 + 40.0 + 0.05) << "the pilot takes the course again";
          courseOffAt = -1;
        }
        ++settings;
      } else if (v.Find("pickups") || v.Find("revive")) {
        ++settings;
      }
      // Steps for the pilot are done with here; the stick and click checks below are for the
      // monkey's own input.
      continue;
    }
    if (!spell) {
      EXPECT_TRUE(s.action != "axis" && s.action != "touch" && s.action != "accel" && s.action != "inputMode")
          << s.action << " at " << s.at << ": the sticks are the pilot's outside a spell";
    }
    if (s.action == "click") {
      std::string path = s.body.Find("click")->AsString();
      EXPECT_NE(path, "Menu/Quit");
      // Counts a click on the same control within 0.3 seconds of the one before, with 1e-9 for
      // rounding. Clicks at 10.0, 10.25 and 10.5 count twice. The first click never counts, as
      // lastClick is still empty.
      doubles += path == lastClick && s.at - lastClickAt <= 0.3 + 1e-9;
      lastClick = path;
      lastClickAt = s.at;
    }
    // Only the press is counted, so a press and its release make one pause.
    pauses += s.action == "button" && s.body.Find("button")->AsString() == "Cancel" && s.body.Find("held")->AsBool();
    focusLosses += s.action == "focus" && !s.body.Find("focus")->AsBool();
  }
  EXPECT_GT(spells, 3);
  EXPECT_GT(doubles, 10);
  EXPECT_GT(pauses, 30);
  EXPECT_GT(focusLosses, 10);
  EXPECT_GT(settings, 10);
  EXPECT_GT(courseOffs, 1);
}

TEST_F(MonkeyTest, NothingIsPlannedWhileASceneLoadIsPending) {
  engine::MonkeySystem* monkey = AddMonkey(3);
  Step(60);
  Engine().scenes().SetBuildList({{0, "A", "a.json"}});
  Engine().scenes().SetBuilder([](engine::Scene&, const engine::BuildScene&, std::string&) { return true; });
  engine::AsyncLoad load = Engine().scenes().LoadSceneAsync(0);
  // Taken after the load was requested and before the next frame, so any step planned while it is
  // pending would show as a difference.
  std::size_t before = monkey->StepCount();
  while (!load.IsDone()) Step();
  EXPECT_EQ(monkey->StepCount(), before);
}

TEST(ScriptPlayerAppend, AppendedStepsRunAtTheirTimeAfterTheStepsDueWithThem) {
  engine::Engine e;
  // The action lives in a process-wide registry: it must not hold locals.
  static std::vector<std::string> ran;
  // The list is static and outlives the test, so a repeated run in the same process must start by
  // emptying it.
  ran.clear();
  engine::ScriptActions::Add("monkeytest-mark", [](engine::Engine&, const engine::Value& step) {
    ran.push_back(step.Find("monkeytest-mark")->AsString());
    return std::string();
  });
  auto step = [](double at, const char* mark) {
    engine::Value body =
        engine::Value::MakeObject({{"at", engine::Value(at)}, {"monkeytest-mark", engine::Value(mark)}});
    return engine::ScriptStep{at, "monkeytest-mark", body};
  };
  // The steps at 0.05 tie, and the one given to the constructor runs first. The one appended for
  // 0.1 still runs ahead of file-b at 0.2, so time decides before order of arrival.
  engine::ScriptPlayer player(e, {step(0.05, "file-a"), step(0.2, "file-b")});
  player.Append(step(0.05, "appended-a"));
  player.Append(step(0.1, "appended-b"));
  // Twenty frames make a third of a second, past the last step at 0.2. The player was not added to
  // the engine, so its FrameBegin is called by hand after each step.
  for (int i = 0; i < 20; ++i) {
    e.Step(1.0 / 60.0);
    player.FrameBegin();
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"file-a", "appended-a", "appended-b", "file-b"}));
  EXPECT_TRUE(player.Finished());
}

}  // namespace
