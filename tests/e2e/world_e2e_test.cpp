// The ambient world and the aircraft effects in the real level scenes: a
// slow-motion spot flown through, flocks in flight, and the effects of a
// flight after take-off (propeller blur, trails, field of view, colour).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

using e2e::Num;
using e2e::RunResult;
using e2e::VolantRun;

// The plane is put into the sky gate, held there a moment, and taken out:
// the game runs at half speed in between and the gate's sparkles show.
TEST(WorldE2E, FlyingThroughTheSkyGateSlowsTimeAndShowsItsSparkles) {
  const char* kGate = "TriggerSpots/SkyGate/Sparkles";
  RunResult r = VolantRun()
                    .Pref("level", 0)
                    .Step(0.5, R"("call": "GameManager.StartGame")")
                    .Step(1.0, R"("move": "Plane", "position": [0, 80, 540])")
                    .Step(2.0, R"("move": "Plane", "position": [0, 80, 700])")
                    .Seconds(3.0)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  std::vector<std::pair<double, double>> scales;  // (real time, value)
  for (const auto* l : r.Lines("timescale")) scales.emplace_back(Num(l, "rt"), Num(l, "value"));
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_EQ(scales[0].second, 0.5);
  EXPECT_NEAR(scales[0].first, 1.0, 0.1);
  EXPECT_EQ(scales[1].second, 1.0);
  EXPECT_NEAR(scales[1].first, 2.0, 0.1);

  std::vector<bool> shown;
  for (const auto* l : r.Lines("active", "object", kGate)) shown.push_back(l->Find("value")->AsBool());
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(r.dump.Find("timeScale")->AsNumber(), 1.0);
}

// A level scene's flocks spawn and fly: every unit has its master, keeps its
// collider out of the physics world, and stays near its flock.
TEST(WorldE2E, FlocksFlyAroundTheirMasters) {
  RunResult r = VolantRun().Pref("level", 0).Seconds(10.0).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  int units = 0;
  for (const engine::Value& scene : r.dump.Find("scenes")->Items())
    for (const engine::Value& o : scene.Find("objects")->Items()) {
      if (o.Find("path")->AsString() != "Flocks/Bird" || !o.Find("activeInHierarchy")->AsBool()) continue;
      ++units;
      std::string master, collider;
      for (const engine::Value& c : o.Find("components")->Items()) {
        if (c.Find("type")->AsString() == "BoidUnit") master = c.Find("fields")->Find("master")->AsString();
        if (c.Find("type")->AsString() == "SphereCollider") {
          EXPECT_FALSE(c.Find("enabled")->AsBool());
        }
      }
      const engine::Value* m = r.Object(master);
      ASSERT_NE(m, nullptr) << master;
      const auto& p = o.Find("position")->Items();
      const auto& q = m->Find("position")->Items();
      double d = std::hypot(p[0].AsNumber() - q[0].AsNumber(), p[1].AsNumber() - q[1].AsNumber(),
                            p[2].AsNumber() - q[2].AsNumber());
      EXPECT_LT(d, 120.0) << master;
    }
  EXPECT_EQ(units, 15 + 12 + 18) << "the three flocks of the first level scene";
}

// After take-off the propeller shows its blurred disc, the trails draw, the
// camera widens with the speed and the picture has come to full colour.
TEST(WorldE2E, AFlightAfterTakeOffShowsTheAircraftEffects) {
  RunResult r = VolantRun().Arg("--autopilot").Seconds(20.0).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_FALSE(r.Events("OnTakeOffEvent").empty());
  EXPECT_GE(r.FieldNum("Plane", "AeroplanePropellerAnimator", "m_PropellorBlurState"), 1.0);
  EXPECT_GT(r.FieldNum("Plane/Trails/TrailLeft", "TrailRenderer", "pointCount"), 10.0);
  EXPECT_GT(r.FieldNum("CameraRig/Pivot/MainCamera", "Camera", "fieldOfView"), 61.0);
  EXPECT_EQ(r.FieldNum("CameraRig/Pivot/MainCamera", "ColorCorrection", "saturation"), 1.0);
}

}  // namespace
