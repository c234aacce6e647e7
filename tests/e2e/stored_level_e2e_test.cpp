// The stored level is the player's progress: whatever the store holds, a
// start has a course to fly, and completing the last level never leaves a
// level past the last in the store (checked in the file on disk).
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/volant_run.h"
#include "platform/scene_io/json.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

bool Active(const RunResult& r, const std::string& path) {
  const engine::Value* o = r.Object(path);
  return o && o->Find("activeInHierarchy")->AsBool();
}

// The stored level in prefs.json on disk; INT_MIN when it cannot be read.
int LevelOnDisk(const RunResult& r) {
  std::ifstream in(r.prefsDir + "/prefs.json");
  std::stringstream ss;
  ss << in.rdbuf();
  engine::Value v;
  std::string err;
  if (!engine::ParseJson(ss.str(), "prefs", v, err)) return INT_MIN;
  const engine::Value* level = v.Find("level");
  return level && level->IsNumber() ? static_cast<int>(level->AsNumber()) : INT_MIN;
}

std::vector<std::string> LoadedScenes(const RunResult& r) {
  std::vector<std::string> names;
  for (const auto* l : r.Lines("scene", "op", "loaded")) names.push_back(l->Find("name")->AsString());
  return names;
}

TEST(StoredLevelE2E, AnyStoredValueOutsideTheLevelsStartsAPlayableLevel) {
  for (int stored : {6, 7, -1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(stored);
    VolantRun run;  // kept alive: its directory holds the store read below
    run.Arg("--invariants");
    RunResult r = run.Pref("level", stored).Step(0.5, R"("call": "GameManager.StartGame")").Seconds(1.0).Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The game starts again from the first level, with its first ring shown.
    EXPECT_EQ(LoadedScenes(r).back(), "Level1");
    EXPECT_TRUE(Active(r, "Levels/Level0"));
    EXPECT_TRUE(Active(r, "Levels/Level0/CheckPoints/CheckPoint0"));
    EXPECT_TRUE(r.Lines("log", "level", "error").empty()) << r.stderrText;
    // The store is mended, so every later start is playable too.
    EXPECT_EQ(LevelOnDisk(r), 0);
  }
}

// How many checkpoints the last level's course has, read from the game itself.
int LastCourseLength() {
  RunResult r = VolantRun().Pref("level", 5).Step(0.3, R"("call": "GameManager.StartGame")").Seconds(0.5).Run();
  const engine::Value* n = r.Field("Levels/Level5", "LevelManger", "totalCheckpoints");
  return n ? static_cast<int>(n->AsNumber()) : 0;
}

// Taking the last ring of level 5 raises the stored level at once and shows
// the game-complete panel a second later. Whatever happens in that second, the
// store never holds 6.
TEST(StoredLevelE2E, CompletingTheLastLevelNeverStoresALevelPastIt) {
  const int rings = LastCourseLength();
  ASSERT_GT(rings, 0);
  struct Case {
    const char* name;
    std::vector<std::string> within;  // steps 0.3 s after the last ring
  } cases[] = {
      {"crash", {R"("call": "GameManager.LevelFail")"}},
      {"pause then restart", {R"("call": "PauseController.Pause")", R"("call": "RestartLevelButton.Restart")"}},
      {"quit", {R"("quit": true)"}},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VolantRun run;
    run.Arg("--invariants");
    run.Pref("level", 5).Step(0.5, R"("call": "GameManager.StartGame")");
    double t = 1.0;
    for (int i = 0; i < rings; ++i, t += 0.02) run.Step(t, R"("call": "LevelManger.OnCheckPointTaken")");
    for (const std::string& step : c.within) run.Step(t + 0.3, step);
    RunResult r = run.Seconds(t + 2.0).Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.Lines("log", "text", "levelComplete").size(), 1u);
    for (const auto* p : r.Lines("pref", "key", "level")) EXPECT_NE(p->Find("value")->AsNumber(), 6.0);
    EXPECT_EQ(LevelOnDisk(r), 0);
    if (c.within.empty()) {
      EXPECT_TRUE(Active(r, "Canvas/GameComplete"));
    }
  }
}

}  // namespace
