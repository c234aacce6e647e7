// Device state: touch phases over frames, mouse motion, edges.
#include <gtest/gtest.h>

#include "platform/input/input_devices.h"

namespace {

using engine::InputDevices;
using engine::TouchPhase;

TEST(InputDevicesTest, TouchGoesThroughItsPhasesAndIsDroppedAfterItEnds) {
  InputDevices d;
  d.TouchDown(3, {10, 20});
  ASSERT_EQ(d.Touches().size(), 1u);
  EXPECT_EQ(d.Touches()[0].phase, TouchPhase::Began);
  d.TouchMove(3, {12, 20});  // a move in the frame it went down stays "began"
  EXPECT_EQ(d.FindTouch(3)->phase, TouchPhase::Began);
  // Ending the frame settles a touch that is still down: its phase becomes Stationary and its
  // delta returns to zero.
  d.EndFrame();
  EXPECT_EQ(d.FindTouch(3)->phase, TouchPhase::Stationary);
  EXPECT_EQ(d.FindTouch(3)->deltaPosition, engine::Vector2{});

  EXPECT_TRUE(d.TouchMove(3, {20, 25}));
  EXPECT_EQ(d.FindTouch(3)->phase, TouchPhase::Moved);
  // The delta runs from (12, 20), so the move made in the first frame counted although the phase
  // stayed Began: (20 - 12, 25 - 20) = (8, 5).
  EXPECT_EQ(d.FindTouch(3)->deltaPosition, (engine::Vector2{8, 5}));
  EXPECT_EQ(d.FindTouch(3)->position, (engine::Vector2{20, 25}));
  d.EndFrame();

  EXPECT_TRUE(d.TouchUp(3, {21, 25}));
  EXPECT_EQ(d.FindTouch(3)->phase, TouchPhase::Ended);
  // An ended touch stays listed until the frame ends, so readers can see the Ended phase, but it
  // takes no more moves.
  EXPECT_FALSE(d.TouchMove(3, {0, 0}));
  d.EndFrame();
  EXPECT_TRUE(d.Touches().empty());
  EXPECT_FALSE(d.TouchUp(3, {0, 0}));
}

TEST(InputDevicesTest, TouchesKeepTheOrderFingersWentDown) {
  InputDevices d;
  d.TouchDown(1, {0, 0});
  d.TouchDown(0, {5, 5});
  d.TouchUp(1, {0, 0});
  d.EndFrame();
  ASSERT_EQ(d.Touches().size(), 1u);
  // Finger 0 moves up to index 0 once finger 1 is dropped, so an index does not identify a finger
  // across frames.
  EXPECT_EQ(d.Touches()[0].fingerId, 0);
  EXPECT_EQ(d.FindTouch(1), nullptr);
}

TEST(InputDevicesTest, MouseMotionSumsTheFramesMovesAndClears) {
  InputDevices d;
  d.SetMousePosition({50, 50});
  EXPECT_EQ(d.MouseMotion(), engine::Vector2{});
  d.SetMousePosition({55, 40});
  d.AddMouseMotion({1, 1});
  // The position change (5, -10) and the relative motion (1, 1) add up to (6, -9).
  EXPECT_EQ(d.MouseMotion(), (engine::Vector2{6, -9}));
  d.EndFrame();
  EXPECT_EQ(d.MouseMotion(), engine::Vector2{});
  // Only the motion is cleared; the position stays as the base for the next difference.
  EXPECT_EQ(d.MousePosition(), (engine::Vector2{55, 40}));
}

TEST(InputDevicesTest, KeyAndButtonEdgesHoldForOneFrame) {
  InputDevices d;
  d.SetKey("escape", true);
  d.SetMouseButton(0, true);
  d.SetGamepadButton("start", true);
  EXPECT_TRUE(d.GetKeyDown("escape") && d.GetMouseButtonDown(0) && d.GetGamepadButtonDown("start"));
  EXPECT_TRUE(d.AnyKey());
  d.EndFrame();
  EXPECT_TRUE(d.GetKey("escape") && d.GetMouseButton(0) && d.GetGamepadButton("start"));
  // EndFrame clears the edges but keeps the held state.
  EXPECT_FALSE(d.GetKeyDown("escape") || d.GetMouseButtonDown(0) || d.GetGamepadButtonDown("start"));
  d.SetKey("escape", true);  // still held: no new edge
  EXPECT_FALSE(d.GetKeyDown("escape"));
  d.SetKey("escape", false);
  EXPECT_TRUE(d.GetKeyUp("escape"));
  EXPECT_FALSE(d.GetMouseButton(7));  // out of range reads released
}

}  // namespace
