// The input layer's script actions, run as the script player runs them.
#include "platform/input/input_script_actions.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/script_actions.h"
#include "support/engine_fixture.h"

namespace {

class InputScriptActionsTest : public test::EngineFixture {
 protected:
  // gtest builds a new fixture for each test, so registration runs again before every one of them.
  InputScriptActionsTest() { engine::RegisterInputScriptActions(); }

  // Runs one step given as JSON object text; returns the action's message.
  std::string Run(const std::string& json) {
    // A step that is not valid JSON fails the test here, before any action is looked up.
    engine::Value step;
    std::string error;
    EXPECT_TRUE(engine::ParseJson(json, "step", step, error)) << error;
    // The first member whose key names a registered action selects it. The action receives the
    // whole step, since its arguments can be siblings of that key, as "value" is for "axis". An
    // empty message means success.
    for (const auto& [key, v] : step.Members())
      if (const engine::ScriptAction* a = engine::ScriptActions::Find(key)) return (*a)(Engine(), step);
    return "no action in " + json;
  }
  engine::InputSystem& Input() { return engine::InputSystem::Of(Engine()); }
};

TEST_F(InputScriptActionsTest, FeedAxesButtonsKeysAndAcceleration) {
  EXPECT_EQ(Run(R"({"axis": "Throttle", "value": 0.75})"), "");
  EXPECT_EQ(Run(R"({"button": "Brakes", "held": true})"), "");
  EXPECT_EQ(Run(R"({"key": "escape", "held": true})"), "");
  EXPECT_EQ(Run(R"({"accel": [0.5, -0.866, 0]})"), "");
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 0.75f);
  // The edge can be read at once, without a frame in between.
  EXPECT_TRUE(Input().GetButtonDown("Brakes"));
  EXPECT_TRUE(Input().GetKeyDown("escape"));
  EXPECT_EQ(Input().Acceleration(), (engine::Vector3{0.5f, -0.866f, 0}));
  // Input fed by a step holds over later frames until another step changes it, so a script need
  // not repeat it.
  Step(3);
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 0.75f);
  EXPECT_TRUE(Input().GetButton("Brakes"));
  EXPECT_TRUE(Input().GetKey("escape"));
  EXPECT_EQ(Run(R"({"key": "escape", "held": false})"), "");
  EXPECT_TRUE(Input().GetKeyUp("escape"));
}

TEST_F(InputScriptActionsTest, TouchStepsDriveTheTouchList) {
  EXPECT_EQ(Run(R"({"touch": {"id": 0, "phase": "down", "pos": [100, 200]}})"), "");
  ASSERT_EQ(Input().Touches().size(), 1u);
  EXPECT_EQ(Input().Touches()[0].phase, engine::TouchPhase::Began);
  Step();
  EXPECT_EQ(Run(R"({"touch": {"id": 0, "phase": "move", "pos": [150, 200]}})"), "");
  EXPECT_EQ(Input().Touches()[0].position, (engine::Vector2{150, 200}));
  EXPECT_EQ(Input().Touches()[0].phase, engine::TouchPhase::Moved);
  // The lifted touch is still listed after this step; the frame that follows removes it.
  EXPECT_EQ(Run(R"({"touch": {"id": 0, "phase": "up", "pos": [150, 200]}})"), "");
  Step();
  EXPECT_TRUE(Input().Touches().empty());
}

TEST_F(InputScriptActionsTest, MouseAndModeSteps) {
  EXPECT_EQ(Run(R"({"mouse": {"pos": [10, 10]}})"), "");
  // One mouse step can carry motion and a button together. The earlier "pos" step gave the first
  // known position, which adds no motion, so the sum stays (0, 5).
  EXPECT_EQ(Run(R"({"mouse": {"motion": [0, 5], "button": 0, "held": true}})"), "");
  EXPECT_EQ(Input().MouseMotion(), (engine::Vector2{0, 5}));
  EXPECT_TRUE(Input().Devices().GetMouseButtonDown(0));
  EXPECT_EQ(Run(R"({"inputMode": "desktop"})"), "");
  EXPECT_EQ(Input().Mode(), engine::InputMode::Desktop);
}

TEST_F(InputScriptActionsTest, MalformedStepsSayWhatIsWrong) {
  // Each case is valid JSON that its action must refuse. 1e300 and -1e40 fit a double but not a
  // float, whose largest value is about 3.4e38, and 9999999999999 does not fit a 32-bit integer.
  // Such numbers must be reported rather than narrowed.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"axis": "Roll"})", "'value' must be a number"},
      {R"({"axis": "Roll", "value": 1e300})", "'value' must be a number"},
      {R"({"accel": [0, -1e40, 0]})", "'accel' must be an array of 3 numbers"},
      {R"({"touch": {"id": 9999999999999, "phase": "down", "pos": [0, 0]}})", "'touch.id' must be an integer"},
      {R"({"axis": 3, "value": 1})", "'axis' must be a name"},
      {R"({"button": "Brakes", "held": 1})", "'held' must be true or false"},
      {R"({"key": "", "held": true})", "'key' must be a name"},
      {R"({"accel": [1, 2]})", "'accel' must be an array of 3 numbers"},
      {R"({"touch": {"id": 9, "phase": "move", "pos": [0, 0]}})", "touch 9 is not down"},
      {R"({"touch": {"id": 0, "phase": "hover", "pos": [0, 0]}})", "got \"hover\""},
      {R"({"touch": {"id": 0.5, "phase": "down", "pos": [0, 0]}})", "'touch.id' must be an integer"},
      {R"({"touch": {"id": 0, "phase": "down"}})", "'touch.pos' must be an array of 2 numbers"},
      {R"({"mouse": {"button": 4, "held": true}})", "'mouse.button' must be 0, 1 or 2"},
      {R"({"inputMode": "console"})", "must be \"mobile\" or \"desktop\""},
  };
  for (const Case& c : cases) {
    // All cases share one engine, so a refused step must not leave state behind that changes the
    // result of a later one.
    std::string msg = Run(c.json);
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.json << " -> " << msg;
  }
  // The refused touch steps include "down" phases with a bad id or no position; none of them may
  // leave a touch behind.
  EXPECT_TRUE(Input().Touches().empty());
}

}  // namespace
