// The frame-time readout averages over half a second of frames.
#include "platform/render/frame_stats.h"

#include <gtest/gtest.h>

#include "platform/window/key_names.h"

namespace {

TEST(FrameStatsTest, AveragesEachHalfSecondIntoFpsAndMilliseconds) {
  engine::FrameStats s;
  EXPECT_EQ(s.Text(), "-- fps  sim -- ms  render -- ms");
  // Twelve frames of 40 ms make 0.48 s, just short of the half second, so the readout must still
  // be at zero.
  for (int i = 0; i < 12; ++i) s.AddFrame(0.04, 0.001, 0.003);
  EXPECT_EQ(s.FramesPerSecond(), 0.0) << "not half a second yet";
  s.AddFrame(0.04, 0.001, 0.003);  // 13 × 40 ms = 0.52 s
  // 13 frames in 0.52 s are 25 per second.
  EXPECT_NEAR(s.FramesPerSecond(), 25.0, 1e-9);
  EXPECT_NEAR(s.SimulationMs(), 1.0, 1e-9);
  EXPECT_NEAR(s.RenderMs(), 3.0, 1e-9);
  EXPECT_EQ(s.Text(), "25 fps  sim 1.00 ms  render 3.00 ms");
  // 33 frames at 60 per second last 0.55 s, enough to close a second window whatever the rounding.
  // Frames left over from the first window would pull the result below 60.
  for (int i = 0; i < 33; ++i) s.AddFrame(1.0 / 60, 0.002, 0.001);
  EXPECT_NEAR(s.FramesPerSecond(), 60.0, 1e-6) << "a new window replaces the old one";
}

TEST(FrameStatsTest, ShowsTheLastFramesDrawsAndStateChangesAsTheyWere) {
  engine::FrameStats s;
  engine::RenderFrameStats frame;
  frame.drawCalls = 24;
  frame.instances = 80;
  frame.programBinds = 9;
  frame.textureBinds = 5;
  frame.vertexArrayBinds = 16;
  frame.uniformUploads = 12;
  frame.bufferUploads = 4;
  // The counts are taken over whole, not added up: the empty record set later brings each of them
  // back to 0.
  s.SetLastDraws(frame);
  s.AddFrame(0.04, 0.001, 0.003);  // the averaging window has nothing to do with them
  EXPECT_EQ(s.DrawText(), "draws 24 (80 copies)  programs 9  textures 5  arrays 16  uniforms 12  buffers 4");
  s.SetLastDraws({});
  EXPECT_EQ(s.DrawText(), "draws 0 (0 copies)  programs 0  textures 0  arrays 0  uniforms 0  buffers 0");
}

TEST(KeyNamesTest, LibraryNamesBecomeTheGamesKeyNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Escape", "escape"},
      {"Space", "space"},
      {"Up", "up"},
      {"Left", "left"},
      {"A", "a"},
      {"F3", "f3"},
      {"F12", "f12"},
      {"Left Shift", "left shift"},
      {"Left Ctrl", "left ctrl"},
      {"Return", "return"},
      {"Keypad Enter", "enter"},
      {"", ""},
  };
  // Names turn to lower case, with one exception in the table: the keypad's Enter loses its
  // prefix, which keeps it apart from Return.
  for (auto [library, game] : cases) EXPECT_EQ(engine::GameKeyName(library), game) << library;
}

}  // namespace
