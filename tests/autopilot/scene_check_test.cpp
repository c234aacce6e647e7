// The scene check: the shipped scenes pass it and their levels have what a
// flyable game needs; small scenes written here show each fault it is there
// to catch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "check_scenes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string AssetsDir() {
  // Without the variable the path is relative, so the tests must then run from the directory that
  // holds assets.
  const char* env = std::getenv("VOLANT_ASSETS");
  return env ? env : "assets";
}

TEST(ShippedScenes, PassTheSceneCheck) {
  scene_check::Report r = scene_check::CheckScenes(AssetsDir());
  // ADD_FAILURE does not end the test, so one run lists every problem.
  for (const std::string& p : r.problems) ADD_FAILURE() << p;
  ASSERT_EQ(r.levels.size(), 12u) << "six levels in each of the two level scenes";
}

TEST(ShippedScenes, LevelsGrowLongerAndLaterOnesNeedThePickups) {
  scene_check::Report r = scene_check::CheckScenes(AssetsDir());
  // An ASSERT, because with no levels the loops below would check nothing and pass.
  ASSERT_EQ(r.levels.size(), 12u);
  for (const scene_check::LevelSummary& l : r.levels) {
    SCOPED_TRACE(l.scene + " level " + std::to_string(l.level));
    EXPECT_GE(l.checkpoints, 8);
    EXPECT_GE(l.flocks, 1);
    EXPECT_GE(l.slowMotionVolumes, 1);
    EXPECT_GE(l.pickups, 3);
    // A pilot who collects the pickups has fuel to spare on every level.
    EXPECT_GT(l.fuelWithPickups, l.fuelWithoutPickups + 0.3f);
    // One who ignores them runs dry on the later levels (3 to 5).
    if (l.level >= 3) {
      // Above 1 counts as running dry, so this figure is fuel needed, measured in full tanks, and
      // not fuel left over.
      EXPECT_GT(l.fuelWithoutPickups, 1.0f);
    }
  }
  for (std::size_t i = 1; i < r.levels.size(); ++i) {
    // Lengths are compared only within one scene: the first level of the second scene need not be
    // longer than the last of the first.
    if (r.levels[i].scene != r.levels[i - 1].scene) continue;
    EXPECT_GT(r.levels[i].courseLength, r.levels[i - 1].courseLength)
        << r.levels[i].scene << " level " << r.levels[i].level << " is longer than the one before";
  }
}

// A tiny build: a start scene and one level scene whose six levels are the
// same straight course unless a case changes level 0.
struct Course {
  // The tower is 30 m wide, so at 120 it covers x from 105 to 135 and leaves the way along x = 0
  // free. It is 60 m high from the ground, so once moved onto the line it does block a way at 40
  // m.
  float buildingX = 120;  // a tower beside the line
  float buildingZ = 600;
  float pickupX = 20;  // a pickup near the line
  float pickupY = 40;
  float lastCheckpointX = 0;  // where the last checkpoint stands sideways
  float flockX = 150;         // a flock of birds beside the line
  bool solidBirds = false;    // whether they can be hit
  bool container = true;
  int checkpoints = 8;
  // Pasted straight after the type's value in the JSON, so a text that is not empty must begin
  // with a comma.
  std::string extraField;  // an extra component field on the level's course
};

// Puts one level together as JSON text. The children's order matters: CheckPoints has to come
// first, because the check wants the container as the level's first child. Without it Bounds moves
// up to that place. Every child but the last ends with a comma of its own, so leaving the
// container out still gives valid JSON.
std::string Level(int index, const Course& c) {
  std::string s = R"({"name": "Level)" + std::to_string(index) +
                  R"(", "active": false, "components": [{"type": "LevelManger")" + c.extraField +
                  R"(}], "children": [)";
  if (c.container) {
    s += R"({"name": "CheckPoints", "children": [)";
    // Checkpoints stand 100 m apart from z = 300 at a height of 40, so with eight of them the last
    // one is at z = 1000.
    for (int i = 0; i < c.checkpoints; ++i) {
      // Only the last checkpoint moves sideways, so the rest of the course stays straight.
      float x = i == c.checkpoints - 1 ? c.lastCheckpointX : 0.0f;
      s += std::string(i ? "," : "") + R"({"name": "CheckPoint)" + std::to_string(i) +
           R"(", "tag": "CheckPoint", "active": false, "position": [)" + std::to_string(x) + ", 40, " +
           std::to_string(300 + 100 * i) +
           R"(], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [14, 14, 4]}}]})";
    }
    s += "]},";
  }
  // Centre and size give x from -200 to 200, y from -30 to 230 and z from -100 to 1300. The fault
  // cases are measured against this box: a pickup at height 300 or a checkpoint at x = 260 lies
  // outside it.
  s +=
      R"({"name": "Bounds", "tag": "LevelBounds", "position": [0, 100, 600], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [400, 260, 1400]}}]},)";
  s += R"({"name": "Tower", "position": [)" + std::to_string(c.buildingX) + ", 30, " + std::to_string(c.buildingZ) +
       R"(], "components": [{"type": "BoxCollider", "fields": {"size": [30, 60, 30]}}]},)";
  s +=
      R"({"name": "Bird", "active": false, "layer": "Birds", "components": [{"type": "SphereCollider", "fields": {"isTrigger": )" +
      std::string(c.solidBirds ? "false" : "true") + R"(}}, {"type": "BoidUnit"}]},)";
  // The template path contains the level's index, so each flock refers to the bird of its own
  // level.
  s +=
      R"({"name": "Flock", "position": [)" + std::to_string(c.flockX) +
      R"(, 40, 500], "components": [{"type": "BoidMaster", "fields": {"spawnCount": 0, "spawnRadius": 20, "boidTemplate": "Levels/Level)" +
      std::to_string(index) + R"(/Bird"}}]},)";
  // The last child: its text also closes the list of children and the level itself, so anything
  // added must go before it.
  s +=
      R"({"name": "Pickup", "position": [)" + std::to_string(c.pickupX) + ", " + std::to_string(c.pickupY) +
      R"(, 450], "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 3}}, {"type": "PickupSphere"}]}]})";
  return s;
}

std::string LevelScene(const Course& level0) {
  std::string levels;
  // Levels 1 to 5 get the default course, so a problem that names one of them cannot come from the
  // change under test.
  for (int i = 0; i < 6; ++i) levels += std::string(i ? "," : "") + Level(i, i == 0 ? level0 : Course{});
  // The _levels paths must match the names that Level gives its objects under Levels. The
  // platform's top is at y = 0 and it runs from z = -20 to 220, so the plane's box, 1 m high and
  // centred at 0.55, starts just above it.
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager", "fields": {"_levels": ["Levels/Level0", "Levels/Level1", "Levels/Level2", "Levels/Level3", "Levels/Level4", "Levels/Level5"]}}]},
    {"name": "Levels", "children": [)" +
         levels + R"(]},
    {"name": "Plane", "tag": "Player", "layer": "Player", "position": [0, 0.55, 0],
     "components": [{"type": "Rigidbody", "fields": {"mass": 10}}, {"type": "BoxCollider", "fields": {"size": [1.2, 1, 3]}},
                    {"type": "LevelBroundsTracker", "fields": {"levelBoundsTag": "LevelBounds"}}]},
    {"name": "Platform", "position": [0, -1, 100], "components": [{"type": "BoxCollider", "fields": {"size": [24, 2, 240]}}]}
  ]})";
}

class SceneCheckFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory must exist before the first Write, since an ofstream creates files but no
    // directories.
    fs::create_directories(dir_ + "/scenes");
    Write(
        "build.json",
        R"({"scenes": [{"name": "Start", "file": "scenes/start.json"}, {"name": "Level1", "file": "scenes/level1.json"}]})");
    Write("scenes/start.json", R"({"objects": []})");
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // CheckScenes reads it. Opening it also empties an older file of that name.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ + "/" + file) << text; }
  // Replaces the level scene on each call, so one test can check many courses in the same
  // directory.
  scene_check::Report Check(const Course& level0) {
    Write("scenes/level1.json", LevelScene(level0));
    return scene_check::CheckScenes(dir_);
  }
  static std::string All(const scene_check::Report& r) {
    std::string s;
    for (const auto& p : r.problems) s += p + "\n";
    return s;
  }

  // Must stay above dir_, which is initialised from it.
  test::TempDir temp_{"volant-scene-check"};
  std::string dir_ = temp_.path();
};

TEST_F(SceneCheckFaults, ASoundCourseHasNoProblem) {
  Course sound;
  sound.flockX = 30;  // birds that are only triggers may fly right beside the way
  scene_check::Report r = Check(sound);
  EXPECT_TRUE(r.ok()) << All(r);
  ASSERT_EQ(r.levels.size(), 6u);
  EXPECT_EQ(r.levels[0].checkpoints, 8);
  EXPECT_EQ(r.levels[0].pickups, 1);
  // The climb from 0.55 m to 40 m makes the way a little longer than 1000 m, about 1002.6 by way
  // of the first checkpoint, which the tolerance covers.
  EXPECT_NEAR(r.levels[0].courseLength, 1000.0f, 5.0f);  // start to (0, 40, 1000)
}

TEST_F(SceneCheckFaults, EachFaultIsNamed) {
  // Each case changes the sound course in one respect and gives a piece of text that the report
  // must contain. The tower at x = 18 covers 3 to 33, so it misses the centre line but not the
  // plane's width. The checkpoint at x = 170 is inside the bounds, yet only 30 m from their side
  // at 200, short of the 60 m to turn.
  struct Case {
    const char* what;
    std::function<void(Course&)> change;
    const char* expected;
  } cases[] = {
      {"a tower across the way", [](Course& c) { c.buildingX = 0; }, "is blocked by 'Levels/Level0/Tower'"},
      {"a tower within the plane's width of the way", [](Course& c) { c.buildingX = 18; }, "is blocked by"},
      {"a checkpoint inside a tower",
       [](Course& c) {
         c.buildingX = 0;
         // The z of the last checkpoint, which now stands in the middle of the tower.
         c.buildingZ = 1000;
       },
       "overlaps solid 'Levels/Level0/Tower'"},
      {"a pickup inside a tower",
       [](Course& c) {
         c.buildingX = 20;
         // With x = 20 this puts the tower around the default pickup at (20, 40, 450).
         c.buildingZ = 450;
       },
       "'Levels/Level0/Pickup' at (20, 40, 450) overlaps solid"},
      {"a pickup above the bounds", [](Course& c) { c.pickupY = 300; }, "is outside the bounds"},
      {"a checkpoint without room to turn", [](Course& c) { c.lastCheckpointX = 170; }, "with 60 m to turn"},
      {"a checkpoint outside the bounds", [](Course& c) { c.lastCheckpointX = 260; }, "leaves the bounds"},
      {"a flock of solid birds on the way",
       [](Course& c) {
         c.flockX = 30;
         c.solidBirds = true;
       },
       "flock 'Levels/Level0/Flock' of solid birds flies 30 m from the way"},
      {"too few checkpoints", [](Course& c) { c.checkpoints = 5; }, "5 checkpoints, fewer than 8"},
      {"no checkpoint container", [](Course& c) { c.container = false; },
       "the checkpoint container must be the level's first child"},
      {"a reference that does not resolve",
       [](Course& c) { c.extraField = R"(, "fields": {"_obstacle": "Levels/Level0/Nowhere"})"; }, "Nowhere"},
  };
  for (const Case& c : cases) {
    Course course;
    c.change(course);
    scene_check::Report r = Check(course);
    // Looks for the text anywhere in the report, since one change may cause further problems on
    // the same level.
    EXPECT_NE(All(r).find(c.expected), std::string::npos) << c.what << ":\n" << All(r);
    // Only level 0 was changed: the other five stay clean.
    for (const std::string& p : r.problems)
      EXPECT_TRUE(p.find("level 0") != std::string::npos || p.find("level ") == std::string::npos)
          << c.what << ": " << p;
  }
}

}  // namespace
