// Script texts found by fuzzing the --script reader and the actions its
// steps run: each must give a clear message and change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/script_player.h"
#include "platform/input/input_script_actions.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/script_actions.h"
#include "support/engine_fixture.h"

namespace {

class ScriptRegressionTest : public test::EngineFixture {
 protected:
  // Steps are matched to actions by name, so the actions are registered before any test body runs.
  ScriptRegressionTest() {
    engine::RegisterBuiltinScriptActions();
    engine::RegisterInputScriptActions();
  }
  // Parses a script of one step and runs that step's action.
  std::string RunStep(const std::string& stepJson) {
    engine::Value doc;
    std::string error;
    // The wrapper puts 11 characters before the step, which shifts the columns in parser messages.
    // In {"at": 1e999 the number fills columns 8 to 12 of the step, so 19 to 23 of the text, hence
    // the "1:23" expected below.
    if (!engine::ParseJson("{\"steps\": [" + stepJson + "]}", "s.json", doc, error)) return error;
    std::vector<engine::ScriptStep> steps;
    if (!engine::ParseScript(doc, "s.json", steps, error)) return error;
    // ParseScript has already refused a step without a known action, so the result of Find can be
    // dereferenced. An action returns its error text, or an empty string when it succeeded.
    return (*engine::ScriptActions::Find(steps[0].action))(Engine(), steps[0].body);
  }
};

TEST_F(ScriptRegressionTest, NumbersTooLargeForAnIntAreRefusedByTheActions) {
  // Both used to cast the number to int unchecked (undefined behaviour).
  Prefs().SetInt("level", 2);
  // One value far above the range, one just below its lower end, and one that would not fit a
  // 64-bit integer either.
  for (const char* value : {"9000000000", "-2147483649", "1e300"}) {
    EXPECT_NE(RunStep(std::string(R"({"at": 0, "pref": "level", "value": )") + value + "}")
                  .find("'value' must be an integer from -2147483648 to 2147483647"),
              std::string::npos)
        << value;
    EXPECT_NE(RunStep(std::string(R"({"at": 0, "touch": {"id": )") + value + R"(, "phase": "down", "pos": [1, 2]}})")
                  .find("'touch.id' must be an integer from -2147483648 to 2147483647"),
              std::string::npos)
        << value;
  }
  // The refused steps must leave no trace: the preference keeps its 2 and no touch has begun.
  EXPECT_EQ(Prefs().GetInt("level"), 2);
  EXPECT_TRUE(engine::InputSystem::Of(Engine()).Devices().Touches().empty());
  EXPECT_EQ(RunStep(R"({"at": 0, "pref": "level", "value": -2147483648})"), "");
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would have a
  // wider type.
  EXPECT_EQ(Prefs().GetInt("level"), -2147483647 - 1);
}

TEST_F(ScriptRegressionTest, MalformedScriptsNameTheFileAndTheStep) {
  struct Case {
    const char* step;
    const char* message;
  };
  const Case cases[] = {
      {R"({"at": 1e999, "quit": true})", "s.json:1:23: number overflow"},
      {R"({"at": -1, "quit": true})", "s.json: step 0: needs \"at\", a number of seconds >= 0"},
      {R"({"at": "1", "quit": true})", "s.json: step 0: needs \"at\""},
      {R"({"at": 0})", "s.json: step 0: no known action"},
      {R"({"at": 0, "quit": true, "focus": true})", "s.json: step 0: has two actions"},
      {R"(7)", "s.json: step 0: must be an object"},
  };
  // RunStep returns errors from parsing, script checks and actions alike, so one table covers both
  // a JSON error with line and column and errors that name the step, counted from 0.
  for (const Case& c : cases) {
    std::string message = RunStep(c.step);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.step << " → " << message;
  }
}

}  // namespace
