// Handling and feedback in the real game: the touch throttle lever holds
// what the thumb set, rings chime up the scale and flash, the last ring
// plays the level-complete jingle, and a crash bursts, sounds and shakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

double Number(const engine::Value* v) {
  return v ? v->AsNumber() : -1.0;
}

TEST(HandlingE2E, TheThrottleLeverHoldsItsValueAfterTheThumbLifts) {
  // The lever on a 1920x1080 screen spans x 1690..1805, y 173..756.
  RunResult r = VolantRun()
                    .Step(0.5, R"("call": "UIEventsPublisher.PublishPlay")")
                    .Step(0.5, R"("call": "GameManager.StartGame")")
                    .Step(6.0, R"("touch": {"id": 3, "phase": "down", "pos": [1747, 400]})")
                    .Step(6.2, R"("touch": {"id": 3, "phase": "move", "pos": [1747, 610]})")
                    .Step(6.4, R"("touch": {"id": 3, "phase": "up", "pos": [1747, 610]})")
                    .Seconds(14.0)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  double lever = Number(r.Field("FlightControls/Throttle", "ThrottleSlider", "value"));
  EXPECT_NEAR(lever, (610.0 - 173.0) / 583.0, 0.02) << "the lever stays where the thumb left it";
  // The pilot input aimed the engine at that setting and the plane is rolling on it.
  double throttle = Number(r.Field("Plane", "AeroplaneController", "Throttle"));
  EXPECT_GT(throttle, 0.5);
  EXPECT_LE(throttle, 0.5 * lever + 0.5 + 0.01);
}

TEST(HandlingE2E, RingsChimeUpTheScaleAndTheLastPlaysTheJingle) {
  RunResult r = VolantRun().Arg("--autopilot").Seconds(70).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto rings = r.Lines("feedback", "op", "ring");
  ASSERT_EQ(rings.size(), 8u) << "one per ring of the first level";
  for (std::size_t i = 0; i < rings.size(); ++i) {
    EXPECT_EQ(rings[i]->Find("ring")->AsNumber(), static_cast<double>(i));
    EXPECT_EQ(rings[i]->Find("chime")->AsString(), "synth:ring-" + std::to_string(i + 1));
    EXPECT_EQ(rings[i]->Find("last")->AsBool(), i + 1 == rings.size());
  }
  std::vector<std::string> oneShots;
  for (const auto* a : r.Lines("audio", "object", "Plane/Chimes"))
    if (a->Find("op")->AsString() == "oneshot") oneShots.push_back(a->Find("clip")->AsString());
  ASSERT_EQ(oneShots.size(), 9u);
  EXPECT_EQ(oneShots.front(), "synth:ring-1");
  EXPECT_EQ(oneShots.back(), "synth:level-complete");
  // The flash showed and went out again.
  auto flash = r.Lines("enabled", "object", "FlightFeedback/RingFlash");
  EXPECT_GE(flash.size(), 2u);
  // The engine drone ran while the plane flew.
  EXPECT_FALSE(r.Lines("audio", "object", "Plane/EngineIdle").empty());
}

TEST(HandlingE2E, ACrashIntoTheSeaSplashesSoundsAndShakesTheCamera) {
  // Full throttle off the platform, then the nose pushed down into the water.
  RunResult r = VolantRun()
                    .Step(0.5, R"("call": "UIEventsPublisher.PublishPlay")")
                    .Step(0.5, R"("call": "GameManager.StartGame")")
                    .Step(5.5, R"("axis": "Throttle", "value": 1)")
                    .Step(16.0, R"("axis": "Pitch", "value": 1)")
                    .Seconds(30.0)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto crash = r.Lines("feedback", "op", "crash");
  ASSERT_EQ(crash.size(), 1u);
  EXPECT_EQ(crash[0]->Find("effect")->AsString(), "splash");
  bool sounded = false;
  for (const auto* a : r.Lines("audio", "object", "Plane"))
    sounded = sounded || a->Find("clip")->AsString() == "synth:crash";
  EXPECT_TRUE(sounded);
  // The shake ran out on real time over the frozen fail panel.
  EXPECT_FALSE(r.Lines("active", "object", "Canvas/LevelFailed").empty()) << "the crash failed the level";
  EXPECT_FALSE(r.Field("CameraRig/Pivot/MainCamera", "CameraShake", "shaking")->AsBool());
}

TEST(HandlingE2E, WindowSizeLaysTheScreenOutAtPhoneShapes) {
  // On a 2340x1080 screen the lever sits at x 2059..2200: a press there
  // reaches it only when the screen is that wide.
  RunResult r = VolantRun()
                    .Arg("--window")
                    .Arg("2340x1080")
                    .Step(0.5, R"("call": "UIEventsPublisher.PublishPlay")")
                    .Step(0.5, R"("call": "GameManager.StartGame")")
                    .Step(2.0, R"("touch": {"id": 3, "phase": "down", "pos": [2129, 500]})")
                    .Step(2.2, R"("touch": {"id": 3, "phase": "up", "pos": [2129, 500]})")
                    .Seconds(3.0)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_NEAR(Number(r.Field("FlightControls/Throttle", "ThrottleSlider", "value")), (500.0 - 173.0) / 583.0, 0.02);

  struct Case {
    const char* value;
  } bad[] = {{"2340"}, {"2340x"}, {"x1080"}, {"10x10"}, {"2340x1080x2"}, {"-5x100"}};
  for (const Case& c : bad) {
    RunResult b = VolantRun().Arg("--window").Arg(c.value).Frames(1).Run();
    EXPECT_EQ(b.exitCode, 2) << c.value;
    EXPECT_NE(b.stderrText.find("--window"), std::string::npos) << b.stderrText;
  }
}

}  // namespace
