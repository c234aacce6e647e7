// CasualFlightAssist: the bank and pitch a full stick asks for, by control
// mode and input path; the authored angles come back when it is switched off.
#include "flight/casual_flight_assist.h"

#include <gtest/gtest.h>

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/airplane_user_control.h"
#include "flight/controls_prefs.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace {

using Volant::AirplaneUserControl;
using Volant::CasualFlightAssist;

// Puts the pilot input and the assist on one plane without gravity. The pilot's own angles are
// left alone here, so the 80 degrees expected in the tests are the values it had before the assist
// touched them. Casual pitch and classic roll are both 30, but the pairs 35/30 and 30/15 still
// tell the two modes apart.
class CasualFlightAssistTest : public test::EngineFixture {
 protected:
  CasualFlightAssistTest() {
    // The switches are static and outlast a test, so they are reset here and again in the
    // destructor.
    ControlsPrefs::ResetForNewStore();
    auto* go = Create("Plane");
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    go->AddComponent<Aeroplane::AeroplaneController>();
    pilot = go->AddComponent<AirplaneUserControl>();
    assist = go->AddComponent<CasualFlightAssist>();
    assist->casualMaxRollAngle = 35;
    assist->casualMaxPitchAngle = 30;
    assist->classicMaxRollAngle = 30;
    assist->classicMaxPitchAngle = 15;
  }
  ~CasualFlightAssistTest() override { ControlsPrefs::ResetForNewStore(); }

  AirplaneUserControl* pilot;
  CasualFlightAssist* assist;
};

// The rows run in order on one plane, so each also checks the change from the row before: the
// fourth must go from 30/15 back up to 80/80.
TEST_F(CasualFlightAssistTest, CapsFollowTheControlModeAndTheInputPath) {
  struct Case {
    bool roll, mouse;
    engine::InputMode mode;
    float bank, pitch;
    const char* why;
  } cases[] = {
      {false, false, engine::InputMode::Desktop, 35, 30, "casual on keys"},
      {false, false, engine::InputMode::Mobile, 35, 30, "casual on the touch stick"},
      {true, false, engine::InputMode::Desktop, 30, 15, "classic on keys"},
      {true, false, engine::InputMode::Mobile, 80, 80, "classic on the touch stick: as authored"},
      {true, true, engine::InputMode::Desktop, 80, 80, "mouse: as authored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ControlsPrefs::IsRollEnabled(c.roll);
    ControlsPrefs::IsMouseEnabled(c.mouse);
    engine::InputSystem::Of(Engine()).SetMode(c.mode);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(pilot->maxRollAngle, c.bank);
    EXPECT_FLOAT_EQ(pilot->maxPitchAngle, c.pitch);
    EXPECT_FLOAT_EQ(assist->AppliedRollAngle(), c.bank);
  }
}

TEST_F(CasualFlightAssistTest, SwitchedOffItGivesTheAuthoredAnglesBack) {
  ControlsPrefs::IsRollEnabled(false);
  ControlsPrefs::IsMouseEnabled(false);
  RunFor(0.1);
  // Proves that the cap was in force; otherwise 80 below would pass without the assist having done
  // anything.
  ASSERT_FLOAT_EQ(pilot->maxRollAngle, 35);
  // No step follows, so the angles must come back within this call and not on the next frame.
  assist->SetEnabled(false);
  EXPECT_FLOAT_EQ(pilot->maxRollAngle, 80);
  EXPECT_FLOAT_EQ(pilot->maxPitchAngle, 80);
}

}  // namespace
