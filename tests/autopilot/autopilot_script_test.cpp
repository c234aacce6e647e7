// The "autopilot" script step: how a script changes the way the autopilot
// plays, and what it says when the step cannot apply.
#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/autopilot_app.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/script_actions.h"
#include "support/engine_fixture.h"

namespace {

using Volant::autopilot::AutopilotSystem;

class AutopilotScriptTest : public test::EngineFixture {
 protected:
  // Run looks the action up by name, so it has to be registered before a test body starts.
  void SetUp() override { Volant::autopilot::RegisterAutopilotScriptActions(); }
  // Parses one step and calls its action directly, without playing a script. The result is the
  // action's message, and an empty string means the step was applied.
  std::string Run(const std::string& stepJson) {
    engine::Value step;
    std::string error;
    EXPECT_TRUE(engine::ParseJson(stepJson, "step", step, error)) << error;
    const engine::ScriptAction* action = engine::ScriptActions::Find("autopilot");
    EXPECT_NE(action, nullptr);
    // EXPECT_NE does not leave the function, so a missing action still has to be kept from being
    // called here.
    return action ? (*action)(Engine(), step) : "no action";
  }
};

TEST_F(AutopilotScriptTest, ChangesHowTheRunningAutopilotPlays) {
  AutopilotSystem& pilot = AutopilotSystem::Install(Engine());
  // The setting must start out true, or the check for false after the step would prove nothing.
  ASSERT_TRUE(pilot.Options().collectPickups);
  EXPECT_EQ(Run(R"({"at": 0, "autopilot": {"pickups": false, "revive": false, "reports": false}})"), "");
  EXPECT_FALSE(pilot.Options().collectPickups);
  EXPECT_FALSE(pilot.Options().revive);
  EXPECT_FALSE(pilot.Options().printReports);
  EXPECT_EQ(&AutopilotSystem::Install(Engine()), &pilot) << "one autopilot per engine";
}

TEST_F(AutopilotScriptTest, SaysWhyAStepCannotApply) {
  // This has to come before Install below: the message is only due while the engine has no
  // autopilot.
  EXPECT_NE(Run(R"({"autopilot": {"pickups": false}})").find("not running"), std::string::npos);
  AutopilotSystem::Install(Engine());
  struct Case {
    const char* step;
    const char* says;
  } cases[] = {
      {R"({"autopilot": true})", "must be an object"},
      {R"({"autopilot": {"pickups": 1}})", "'pickups' must be true or false"},
      {R"({"autopilot": {"speed": true}})", "unknown setting 'speed'"},
  };
  for (const Case& c : cases) EXPECT_NE(Run(c.step).find(c.says), std::string::npos) << c.step;
}

}  // namespace
