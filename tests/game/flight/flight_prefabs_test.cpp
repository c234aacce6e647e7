// The shipped flight prefabs together: they load cleanly, the settings
// toggles are wired to the right switches, the on-screen sticks feed the
// pilot's names, and the tilt/touch switch and the input mode pick the
// interface.
#include <gtest/gtest.h>

#include "flight/controls_prefs.h"
#include "platform/input/input_system.h"
#include "platform/input/tilt_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/prefab_scene.h"

namespace {

const std::vector<std::string> kPrefabs = {
    "prefabs/flight/take_off_platform.json", "prefabs/flight/plane.json",
    "prefabs/flight/camera_rig.json",        "prefabs/flight/level_start.json",
    "prefabs/flight/flight_controls.json",   "prefabs/flight/controls_settings.json"};

class FlightPrefabsTest : public test::EngineFixture {
 protected:
  void Load(engine::InputMode mode = engine::InputMode::Mobile) {
    ControlsPrefs::ResetForNewStore();
    ControlsPrefs::IsTiltEnabled(false);  // as every level scene starts
    engine::InputSystem::Of(Engine()).SetMode(mode);
    engine::UiSystem::Of(Engine()).SetScreenSize({1920, 1080});
    std::string error;
    ASSERT_TRUE(test::LoadPrefabScene(Engine(), kPrefabs, error)) << error;
    Step();
  }
  void TearDown() override {
    ControlsPrefs::ResetForNewStore();
    test::EngineFixture::TearDown();
  }
  engine::InputSystem& Input() { return engine::InputSystem::Of(Engine()); }
  engine::GameObject* At(const std::string& path) { return ActiveScene().FindPath(path); }
  engine::Toggle* ToggleAt(const std::string& path) {
    engine::GameObject* go = At("ControlsSettings/Panel/" + path);
    return go ? go->GetComponent<engine::Toggle>() : nullptr;
  }
  void Drag(int finger, engine::Vector2 from, engine::Vector2 to) {
    Input().Devices().TouchDown(finger, from);
    Step();
    Input().Devices().TouchMove(finger, to);
    Step();
  }
};

TEST_F(FlightPrefabsTest, LoadWithoutProblemsAndStartOnTheTouchInterface) {
  Load();
  EXPECT_TRUE(Problems().empty()) << Problems().front();
  EXPECT_TRUE(At("FlightControls/TouchControls")->activeSelf());
  EXPECT_FALSE(At("FlightControls/TiltControls")->activeSelf());
  EXPECT_TRUE(At("ControlsSettings/Panel/Phone")->activeSelf());
  EXPECT_FALSE(At("ControlsSettings/Panel/Desktop")->activeSelf());
  // The settings screen shows the first-run choices.
  EXPECT_TRUE(ToggleAt("Desktop/Classic")->isOn());
  EXPECT_TRUE(ToggleAt("Phone/Touch")->isOn());
  EXPECT_FALSE(ToggleAt("Phone/Tilt")->isOn());
  EXPECT_FALSE(ToggleAt("Desktop/InversePitch")->isOn());
}

TEST_F(FlightPrefabsTest, SettingsTogglesWriteTheirSwitches) {
  Load();
  ToggleAt("Desktop/Mouse")->SetIsOn(true);
  EXPECT_TRUE(ControlsPrefs::IsMouseEnabled());
  EXPECT_TRUE(ControlsPrefs::IsRollEnabled());
  ToggleAt("Desktop/Mouse")->SetIsOn(false);
  EXPECT_FALSE(ControlsPrefs::IsMouseEnabled());
  ToggleAt("Desktop/Casual")->SetIsOn(true);
  EXPECT_FALSE(ControlsPrefs::IsRollEnabled());
  ToggleAt("Desktop/Classic")->SetIsOn(false);
  ToggleAt("Desktop/Classic")->SetIsOn(true);
  EXPECT_TRUE(ControlsPrefs::IsRollEnabled());
  ToggleAt("Phone/InversePitch")->SetIsOn(true);
  EXPECT_TRUE(ControlsPrefs::IsInversePitch());
  ToggleAt("Desktop/InversePitch")->SetIsOn(true);
  ToggleAt("Desktop/InversePitch")->SetIsOn(false);
  EXPECT_FALSE(ControlsPrefs::IsInversePitch());
  EXPECT_EQ(Prefs().GetInt(ControlsPrefs::PREF_KEY_INVERSE_PITCH, -1), 0);

  // Picking tilt swaps the flight interface; the tilt inputs take the names.
  ToggleAt("Phone/Tilt")->SetIsOn(true);
  EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
  EXPECT_FALSE(At("FlightControls/TouchControls")->activeSelf());
  EXPECT_TRUE(At("FlightControls/TiltControls")->activeSelf());
  Input().Devices().SetAcceleration({0.2588f, -0.9659f, 0});  // 15 degrees to the right
  Step();
  EXPECT_NEAR(Input().GetAxis("Roll"), 15.0f / 25.0f, 1e-3f);
  EXPECT_FALSE(ToggleAt("Phone/Touch")->isOn());  // the phone choices are exclusive
  ToggleAt("Phone/Touch")->SetIsOn(true);         // a click on touch means touch
  EXPECT_FALSE(ControlsPrefs::IsTiltEnabled());
  EXPECT_TRUE(At("FlightControls/TouchControls")->activeSelf());
  EXPECT_FALSE(At("FlightControls/TiltControls")->activeSelf());
}

TEST_F(FlightPrefabsTest, SticksFeedRollPitchAndThrottle) {
  Load();
  Drag(0, {480, 540}, {530, 490});    // left half: roll and pitch stick, 50 px right and down
  Drag(1, {1747, 300}, {1747, 900});  // right side: the throttle lever, slid past its top
  EXPECT_NEAR(Input().GetAxis("Roll"), 0.70704f * 0.70711f, 2e-3f);
  EXPECT_NEAR(Input().GetAxis("Pitch"), 0.70704f * 0.70711f, 2e-3f);
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 1.0f);
  Input().Devices().TouchUp(1, {1747, 900});
  Step();
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 1.0f) << "the lever stays where the thumb left it";
  EXPECT_GT(Input().GetAxis("Roll"), 0.0f);  // the other finger still holds its stick
  // Down to a quarter of the track (173..756 on this screen).
  const engine::Vector2 quarter{1747, 173 + 0.25f * 583};
  Drag(2, {1747, 600}, quarter);
  Input().Devices().TouchUp(2, quarter);
  Step(3);
  EXPECT_NEAR(Input().GetAxis("Throttle"), 0.25f, 0.01f);
}

TEST_F(FlightPrefabsTest, DesktopModeHidesTheTouchInterfaceAndShowsTheDesktopChoices) {
  Load(engine::InputMode::Desktop);
  EXPECT_FALSE(At("FlightControls")->GetComponent<engine::Canvas>()->enabled());
  EXPECT_FALSE(At("ControlsSettings/Panel/Phone")->activeSelf());
  EXPECT_TRUE(At("ControlsSettings/Panel/Desktop")->activeSelf());
}

}  // namespace
