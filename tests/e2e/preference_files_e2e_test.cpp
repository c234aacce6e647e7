// The player's store through the real game: a store that cannot be read is
// never written over, a wrong-typed value costs only its key, and what play
// changes (a passed level) or a focus loss reaches the disk in its frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "e2e/volant_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunResult;
using e2e::VolantRun;

// The store's files in `dir` (the SDK simulators keep their own files beside it).
std::set<std::string> StoreFiles(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.json", 0) == 0) names.insert(e.path().filename().string());
  return names;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Logged(const RunResult& r, const std::string& level) {
  std::vector<std::string> texts;
  for (const auto* l : r.Lines("log", "level", level)) texts.push_back(l->Find("text")->AsString());
  return texts;
}

TEST(PreferenceFilesE2E, AStoreThatCannotBeReadIsKeptAndNothingIsWrittenOverItForTheRun) {
  for (const char* kind : {"folder", "io-error"}) {
    // The harness writes no store when it seeds no key; the case puts its own in place.
    VolantRun run;
    const std::string dir = run.PrefsDir() + "/prefs";
    fs::create_directories(dir);
    if (std::string(kind) == "folder") {
      fs::create_directories(dir + "/prefs.json/keep");
    } else {
      fs::create_symlink("/proc/self/mem", dir + "/prefs.json");
    }
    const auto before = StoreFiles(dir);
    // A play that saves: the store written from the script, a focus loss,
    // and the end of the run.
    RunResult r = run.Step(0.5, R"("pref": "level", "value": 3)")
                      .Step(1.0, R"("focus": false)")
                      .Step(1.5, R"("focus": true)")
                      .Seconds(3)
                      .Run();
    EXPECT_EQ(r.exitCode, 0) << kind << ": " << r.stderrText;
    auto errors = Logged(r, "error");
    ASSERT_EQ(errors.size(), 1u) << kind << ": one error for the run";
    EXPECT_NE(errors[0].find(dir + "/prefs.json cannot be read"), std::string::npos) << errors[0];
    EXPECT_EQ(StoreFiles(dir), before) << kind;
    if (std::string(kind) == "folder") {
      EXPECT_TRUE(fs::is_directory(dir + "/prefs.json/keep"));
    } else {
      EXPECT_TRUE(fs::is_symlink(dir + "/prefs.json"));
    }
  }
}

TEST(PreferenceFilesE2E, AWrongTypedLevelCostsOnlyThatKey) {
  VolantRun run;
  const std::string dir = run.PrefsDir() + "/prefs";
  fs::create_directories(dir);
  const std::string original =
      R"({"level": "abc", "Plane": 2, "FlightControls_RollEnabled": 1, "FlightControls_InversePitch": 1})";
  std::ofstream(dir + "/prefs.json") << original;
  RunResult r = run.Frames(30).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto warnings = Logged(r, "warning");
  bool named = false;
  for (const auto& w : warnings) named = named || w.find("'level' is not an integer") != std::string::npos;
  EXPECT_TRUE(named) << "the warning names the key";
  EXPECT_EQ(Slurp(dir + "/prefs.json.corrupt-1"), original) << "the original is kept aside";
  EXPECT_EQ(r.PrefValue("Plane"), 2);
  EXPECT_EQ(r.PrefValue("FlightControls_InversePitch"), 1) << "the player's settings survive";
  EXPECT_EQ(r.PrefValue("level", -1), -1) << "the bad key reads as missing";
  // The level scene of level 0 was loaded: the bad key read as the default.
  bool level1 = false;
  for (const auto* l : r.Lines("scene", "op", "loaded")) level1 = level1 || l->Find("name")->AsString() == "Level1";
  EXPECT_TRUE(level1);
}

TEST(PreferenceFilesE2E, APassedLevelAndAFocusLossAreSavedInTheirFrame) {
  RunResult r = VolantRun()
                    .Pref("level", 0)
                    .Arg("--autopilot")
                    .Step(2.0, R"("focus": false)")
                    .Step(2.5, R"("focus": true)")
                    .Seconds(100)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto frameOf = [](const engine::Value* l) { return static_cast<long>(l->Find("f")->AsNumber()); };
  std::set<long> saveFrames;
  for (const auto* l : r.Lines("pref", "op", "save")) saveFrames.insert(frameOf(l));
  long raised = -1;
  for (const auto* l : r.Lines("pref", "key", "level"))
    if (l->Find("value") && l->Find("value")->AsNumber() == 1) raised = frameOf(l);
  ASSERT_GE(raised, 0) << "the first course was passed";
  EXPECT_TRUE(saveFrames.count(raised)) << "the raised level was saved in frame " << raised;
  long lost = -1;
  for (const auto* l : r.Lines("script"))
    if (l->Find("step")->AsNumber() == 0) lost = frameOf(l);
  ASSERT_GE(lost, 0);
  EXPECT_TRUE(saveFrames.count(lost)) << "the focus loss was saved in frame " << lost;
}

}  // namespace
