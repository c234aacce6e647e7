// The virtual-input layer: named axes and buttons, their sources, and the
// desktop input map.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/scene_io/json.h"
#include "support/engine_fixture.h"

namespace {

using engine::InputMode;
using engine::InputSystem;

class VirtualInputTest : public test::EngineFixture {
 protected:
  InputSystem& Input() { return InputSystem::Of(Engine()); }

  // Replaces the map with one parsed from JSON text.
  void UseMap(const std::string& json) {
    // Parsing has two stages: text to a JSON value, then the value to a map. The helper returns
    // void because the ASSERT macros leave with a plain return.
    engine::Value doc;
    std::string error;
    ASSERT_TRUE(engine::ParseJson(json, "test", doc, error)) << error;
    engine::InputMap map;
    ASSERT_TRUE(engine::InputMap::Parse(doc, "test", map, error)) << error;
    Input().SetMap(std::move(map));
  }
};

TEST_F(VirtualInputTest, UnknownNamesReadZeroAndReleased) {
  EXPECT_EQ(Input().GetAxis("Roll"), 0.0f);
  EXPECT_FALSE(Input().GetButton("Brakes"));
  EXPECT_FALSE(Input().AxisExists("Roll"));
}

TEST_F(VirtualInputTest, RegisteredAxisIsReadByNameUntilUnregistered) {
  auto axis = Input().RegisterVirtualAxis("Horizontal");
  axis->Update(0.25f);
  EXPECT_TRUE(Input().AxisExists("Horizontal"));
  // A virtual axis can be read as soon as it is updated; no frame has to run.
  EXPECT_EQ(Input().GetAxis("Horizontal"), 0.25f);

  Input().UnregisterVirtualAxis("Horizontal");
  EXPECT_FALSE(Input().AxisExists("Horizontal"));
  // The handle outlives the registration and can tell that it was detached, so a control can keep
  // it without checking the name.
  EXPECT_FALSE(axis->Registered());
  EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);

  // A detached handle never writes into a later registration of the name.
  auto fresh = Input().RegisterVirtualAxis("Horizontal");
  // Were handles matched by name, this write would reach the new axis and the next read would give
  // 0.9.
  axis->Update(0.9f);
  EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);
  fresh->Update(-0.5f);
  EXPECT_EQ(Input().GetAxis("Horizontal"), -0.5f);
  Input().UnregisterVirtualAxis("NeverRegistered");  // ignored
}

TEST_F(VirtualInputTest, SecondRegistrationSharesTheAxisAndWarns) {
  auto a = Input().RegisterVirtualAxis("Roll");
  auto b = Input().RegisterVirtualAxis("Roll");
  // Both callers hold the same object, so an update through either one is seen by both.
  EXPECT_EQ(a.get(), b.get());
  EXPECT_TRUE(Logged("There is already a virtual axis named Roll registered."));
}

TEST_F(VirtualInputTest, SetAxisRegistersAndHoldsAcrossFrames) {
  Input().SetAxis("Throttle", 1.0f);
  // Nothing pulls a virtual axis back to 0 between frames; it keeps the last value set.
  Step(5);
  EXPECT_EQ(Input().GetAxis("Throttle"), 1.0f);
  EXPECT_TRUE(Input().AxisExists("Throttle"));
}

TEST_F(VirtualInputTest, VirtualButtonEdgesLastOneFrame) {
  Input().SetButton("Brakes", true);
  EXPECT_TRUE(Input().GetButton("Brakes"));
  EXPECT_TRUE(Input().GetButtonDown("Brakes"));
  Step();
  EXPECT_TRUE(Input().GetButton("Brakes"));
  EXPECT_FALSE(Input().GetButtonDown("Brakes"));
  Input().SetButton("Brakes", false);
  EXPECT_TRUE(Input().GetButtonUp("Brakes"));
  EXPECT_FALSE(Input().GetButton("Brakes"));
  Step();
  EXPECT_FALSE(Input().GetButtonUp("Brakes"));
}

TEST_F(VirtualInputTest, MappedButtonsWorkInBothModes) {
  UseMap(R"({"buttons": [{"name": "Cancel", "keys": ["escape"], "gamepad": ["start"], "mouse": [1]}]})");
  // The map is set once and survives the mode changes. The last Step of each pass clears the
  // release edge, so the second mode starts with no edge left from the first.
  for (InputMode mode : {InputMode::Mobile, InputMode::Desktop}) {
    Input().SetMode(mode);
    Input().SetKey("escape", true);
    EXPECT_TRUE(Input().GetButtonDown("Cancel"));
    Step();
    EXPECT_TRUE(Input().GetButton("Cancel"));
    EXPECT_FALSE(Input().GetButtonDown("Cancel"));
    Input().SetKey("escape", false);
    EXPECT_TRUE(Input().GetButtonUp("Cancel"));
    Step();
  }
  Input().Devices().SetGamepadButton("start", true);
  EXPECT_TRUE(Input().GetButtonDown("Cancel"));
  // The gamepad button is released before the mouse button goes down, so the final check can only
  // pass through the mouse.
  Input().Devices().SetGamepadButton("start", false);
  Input().Devices().SetMouseButton(1, true);
  EXPECT_TRUE(Input().GetButton("Cancel"));
}

TEST_F(VirtualInputTest, KeyAxisFollowsSensitivityGravityAndSnap) {
  UseMap(R"({"axes": [{"name": "Roll", "keys": {"negative": ["left", "a"], "positive": ["right", "d"]},
                       "sensitivity": 3, "gravity": 6}]})");
  // Key axes are driven in desktop mode only, so the mode is set before any key goes down.
  Input().SetMode(InputMode::Desktop);
  Input().SetKey("d", true);
  Step(10);  // 10/60 s at 3 per second
  EXPECT_NEAR(Input().GetAxis("Roll"), 0.5f, 1e-4f);
  // 40 frames at 3 per second would reach 2, so the axis stops at its limit of 1.
  Step(30);
  EXPECT_FLOAT_EQ(Input().GetAxis("Roll"), 1.0f);
  // Snap: the opposite key starts from 0, not from +1.
  Input().SetKey("d", false);
  Input().SetKey("left", true);
  Step(5);
  // 5/60 s at 3 per second is 0.25. Without the snap the axis would only have come down from 1 to
  // 0.75.
  EXPECT_NEAR(Input().GetAxis("Roll"), -0.25f, 1e-4f);
  // Both directions held cancel out: back towards 0 at the gravity rate (6 per second).
  Input().SetKey("right", true);
  Step(1);
  // -0.25 + 6/60 = -0.15.
  EXPECT_NEAR(Input().GetAxis("Roll"), -0.15f, 1e-4f);
  Input().SetKey("right", false);
  Input().SetKey("left", false);
  Step(1);
  EXPECT_NEAR(Input().GetAxis("Roll"), -0.05f, 1e-4f);
  Step(1);
  // Another full 0.1 from -0.05 would overshoot to +0.05; the return has to stop at 0.
  EXPECT_FLOAT_EQ(Input().GetAxis("Roll"), 0.0f);
}

TEST_F(VirtualInputTest, KeyAxisWithoutGravityStaysLikeALever) {
  UseMap(R"({"axes": [{"name": "Throttle", "keys": {"positive": ["left shift"]}, "sensitivity": 1, "gravity": 0}]})");
  Input().SetMode(InputMode::Desktop);
  Input().SetKey("left shift", true);
  Step(30);
  Input().SetKey("left shift", false);
  Step(60);
  // 30 frames at 1 per second give 0.5. With a gravity of 0 the value then stays for the 60 frames
  // after the release.
  EXPECT_NEAR(Input().GetAxis("Throttle"), 0.5f, 1e-4f);
}

TEST_F(VirtualInputTest, MouseAxisIsTheFrameMotionTimesSensitivity) {
  UseMap(R"({"axes": [{"name": "Mouse Y", "mouse": "y", "sensitivity": 0.1},
                      {"name": "Mouse X", "mouse": "x", "sensitivity": 0.5, "invert": true}]})");
  Input().SetMode(InputMode::Desktop);
  Input().Devices().SetMousePosition({100, 100});  // the first position is no motion
  Step();
  EXPECT_EQ(Input().GetAxis("Mouse Y"), 0.0f);
  Input().Devices().SetMousePosition({104, 130});
  Input().Devices().AddMouseMotion({0, 10});
  Step();  // read by the frame it was fed before
  // The position change (4, 30) and the added motion (0, 10) make (4, 40). Y is 40 * 0.1 = 4, and
  // X is 4 * 0.5 = 2, inverted to -2. Frame time plays no part, and the result is not limited to
  // 1.
  EXPECT_NEAR(Input().GetAxis("Mouse Y"), 4.0f, 1e-5f);
  EXPECT_NEAR(Input().GetAxis("Mouse X"), -2.0f, 1e-5f);
  Step();  // no motion in this frame
  // Unlike a key axis, a mouse axis has no return rate: a frame without motion reads 0 at once.
  EXPECT_EQ(Input().GetAxis("Mouse Y"), 0.0f);
}

TEST_F(VirtualInputTest, GamepadDeadZoneIsRescaled) {
  UseMap(R"({"axes": [{"name": "Roll", "gamepadAxis": "leftx", "deadZone": 0.2},
                      {"name": "Pitch", "gamepadAxis": "lefty", "deadZone": 0.2, "invert": true}]})");
  Input().SetMode(InputMode::Desktop);
  // Values inside the zone read 0 and the rest is stretched over the full range: (0.6 - 0.2) / (1
  // - 0.2) = 0.5. The output thus starts from 0 at the zone's edge instead of jumping to 0.2, and
  // full deflection still gives 1.
  struct Case {
    float raw, roll;
  } cases[] = {{0.0f, 0.0f}, {0.19f, 0.0f}, {-0.19f, 0.0f}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    Input().Devices().SetGamepadAxis("leftx", c.raw);
    Input().Devices().SetGamepadAxis("lefty", c.raw);
    Step();
    EXPECT_NEAR(Input().GetAxis("Roll"), c.roll, 1e-5f) << c.raw;
    EXPECT_NEAR(Input().GetAxis("Pitch"), -c.roll, 1e-5f) << c.raw;
  }
}

TEST_F(VirtualInputTest, MappedAxesCountInDesktopModeOnlyAndLargestMagnitudeWins) {
  UseMap(R"({"axes": [{"name": "Throttle", "gamepadAxis": "righttrigger", "deadZone": 0}]})");
  Input().Devices().SetGamepadAxis("righttrigger", 0.8f);
  Input().SetAxis("Throttle", 0.3f);
  Step();
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 0.3f);  // mobile: the stick alone
  Input().SetMode(InputMode::Desktop);
  Step();
  // The gamepad's 0.8 beats the virtual 0.3; the two are not added.
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), 0.8f);
  Input().SetAxis("Throttle", -0.9f);
  // Magnitudes are compared but the sign is kept: 0.9 beats 0.8, so -0.9 is returned. The virtual
  // value counts as soon as it is set, without another frame.
  EXPECT_FLOAT_EQ(Input().GetAxis("Throttle"), -0.9f);
}

TEST_F(VirtualInputTest, LeavingDesktopModeReleasesKeyAxes) {
  UseMap(R"({"axes": [{"name": "Yaw", "keys": {"positive": ["e"]}, "gravity": 0}]})");
  Input().SetMode(InputMode::Desktop);
  Input().SetKey("e", true);
  Step(30);
  // The key goes up before the mode changes, so the last Step cannot drive the axis again. With no
  // gravity the value would otherwise stay, so reading 0 shows that leaving desktop mode cleared
  // it.
  Input().SetKey("e", false);
  Input().SetMode(InputMode::Mobile);
  Input().SetMode(InputMode::Desktop);
  Step();
  EXPECT_EQ(Input().GetAxis("Yaw"), 0.0f);
}

TEST(InputMapTest, MalformedEntriesNameTheEntryAndTheProblem) {
  // Each text is valid JSON, so the failure comes from the map's own checks. Misspelt members are
  // refused rather than ignored. A dead zone of 1 is refused too, as rescaling by 1 - deadZone
  // would divide by zero.
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"axis": []})", "unknown member \"axis\""},
      {R"({"axes": [{"keys": {"positive": ["a"]}}]})", "axes[0]: needs a \"name\""},
      {R"({"axes": [{"name": "Roll"}]})", "axes[0] (\"Roll\"): needs exactly one source"},
      {R"({"axes": [{"name": "Roll", "mouse": "y", "gamepadAxis": "leftx"}]})", "needs exactly one source"},
      {R"({"axes": [{"name": "Roll", "mouse": "z"}]})", "\"mouse\" must be \"x\" or \"y\""},
      {R"({"axes": [{"name": "Roll", "gamepadAxis": "leftx", "deadZone": 1}]})", "\"deadZone\" must be below 1"},
      {R"({"axes": [{"name": "Roll", "mouse": "y", "sensitivity": 1e300}]})", "\"sensitivity\" must be a number >= 0"},
      {R"({"axes": [{"name": "Roll", "keys": {"up": ["a"]}}]})", "\"keys\" has unknown member \"up\""},
      {R"({"axes": [{"name": "Roll", "keys": {"positive": "a"}}]})", "must be an array of key names"},
      {R"({"axes": [{"name": "Roll", "mouse": "y", "sensitivty": 1}]})", "unknown member \"sensitivty\""},
      {R"({"buttons": [{"name": "Cancel", "mouse": [3]}]})", "buttons[0] (\"Cancel\"): \"mouse\" must be"},
  };
  for (const Case& c : cases) {
    engine::Value doc;
    std::string error;
    ASSERT_TRUE(engine::ParseJson(c.json, "map.json", doc, error)) << c.json;
    engine::InputMap map;
    EXPECT_FALSE(engine::InputMap::Parse(doc, "map.json", map, error)) << c.json;
    // The message names its source as well as the entry, so the author of a map can find the
    // mistake.
    EXPECT_NE(error.find("map.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(InputMapTest, ShippedMapFeedsEveryInputNameTheGameReads) {
  const char* assets = std::getenv("VOLANT_ASSETS");
  // The variable must be set or the test fails. The check comes first because building a
  // std::string from a null pointer is undefined.
  ASSERT_NE(assets, nullptr);
  engine::InputMap map;
  std::string error;
  ASSERT_TRUE(engine::InputMap::LoadFile(std::string(assets) + "/input.json", map, error)) << error;
  // This list is kept by hand: an axis name the game starts to read has to be added here to be
  // covered.
  for (const char* axis : {"Roll", "Pitch", "Yaw", "Throttle", "Mouse Y"}) EXPECT_TRUE(map.FeedsAxis(axis)) << axis;
  // The map reads buttons from whichever device state it is given, so no engine or frame is needed
  // here.
  engine::InputDevices keys;
  keys.SetKey("space", true);
  keys.SetKey("escape", true);
  EXPECT_TRUE(map.Button(keys, "Brakes"));
  EXPECT_TRUE(map.Button(keys, "Cancel"));
}

}  // namespace
