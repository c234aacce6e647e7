// What the real binary does with input beyond its limits: numbers out of
// range on the command line, in scripts and in scenes; prefabs that include
// themselves or fan out without end; output files that cannot be written.
// Each is refused up front with exit status 2 and a message naming the file
// (or option) and the field; nothing runs on a broken value.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunResult;
using e2e::VolantRun;

// Makes one shell word that reaches the binary byte for byte. A single quote inside closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'. Blanks survive too,
// which the " 5" case below relies on.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What one RunPlain call yields. The exit code stays -1 until a run has filled it in.
struct Plain {
  int exitCode = -1;
  std::string stderrText;
  double seconds = 0;
};

// Runs the binary with exactly these arguments (the harness adds its own
// --dump and --trace, which would hide the ones under test).
Plain RunPlain(const std::vector<std::string>& args) {
  // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char tmpl[] = "/tmp/volant-limits-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  // The preferences live in the run's own new folder, so nothing stored by one run can influence
  // the next.
  std::string cmd = Quote(VOLANT_BINARY) + " --headless --prefs " + Quote(dir + "/prefs");
  for (const auto& a : args) cmd += " " + Quote(a);
  // The redirections are added outside Quote for the paths alone, since the shell itself must act
  // on the operators.
  cmd += " 2> " + Quote(dir + "/stderr.txt") + " > /dev/null";
  auto start = std::chrono::steady_clock::now();
  int status = std::system(cmd.c_str());
  Plain p;
  p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A death by signal becomes 128 plus the signal number, as shells report it: signal 11 gives
  // 139. A crash therefore can't pass for the status 2 that the tests expect.
  p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The text has to be read before remove_all deletes the folder that holds it.
  std::ifstream in(dir + "/stderr.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  p.stderrText = ss.str();
  fs::remove_all(dir);
  return p;
}

TEST(InputLimitsE2E, CommandLineNumbersAreReadWholeFiniteAndInRange) {
  // 4294967297 is 2^32 + 1, which cut to 32 bits would turn into the valid index 1, so the message
  // must quote the number as typed. 1e400 overflows even a double, while 1000000001 is just one
  // above the accepted maximum.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--scene", "4294967297"}, "--scene 4294967297"},
      {{"--scene", "-1"}, "--scene -1"},
      {{"--scene", "99999999999999999999"}, "99999999999999999999"},
      {{"--seconds", "1e300"}, "--seconds"},
      {{"--seconds", "1000000001"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "1e400"}, "--seconds"},
      {{"--seconds", " 5"}, "--seconds"},
      {{"--seconds", "5s"}, "--seconds"},
      {{"--fps", "60.5"}, "--fps"},
      {{"--frames", "1e3"}, "--frames"},
      {{"--seed", "0x10"}, "--seed"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // One frame keeps a run short should its bad value be accepted. The --frames case thus carries
    // the option twice, and its bad first value must still be refused. The --seconds cases get no
    // second limit, so the value under test stands alone.
    if (c.args[0] != "--seconds") args.insert(args.end(), {"--frames", "1"});
    Plain p = RunPlain(args);
    EXPECT_EQ(p.exitCode, 2) << c.args[0] << " " << c.args[1] << ": " << p.stderrText;
    EXPECT_NE(p.stderrText.find(c.message), std::string::npos) << p.stderrText;
  }
  // The largest --seconds and the last build index are runs like any other.
  RunResult longest = VolantRun().Seconds(1e9).Step(0.1, R"("quit": true)").Run();
  // The scripted quit at 0.1 s ends the run, so the billion-second limit is accepted without being
  // waited for.
  EXPECT_EQ(longest.exitCode, 0) << longest.stderrText;
  RunResult lastScene = VolantRun().Arg("--scene").Arg("2").Frames(2).Run();
  EXPECT_EQ(lastScene.exitCode, 0) << lastScene.stderrText;
}

TEST(InputLimitsE2E, OutputFilesThatCannotBeWrittenStopTheRunBeforeItStarts) {
  char tmpl[] = "/tmp/volant-outputs-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string missing = dir + "/no/such/folder";
  // The temporary stream closes at the end of this statement, so the file exists before the first
  // run. It serves as a parent that is not a folder; the other cases use a missing parent or a
  // folder in place of the file.
  std::ofstream(dir + "/plainfile") << "x";
  struct Case {
    std::vector<std::string> args;
  } cases[] = {
      {{"--dump", missing + "/dump.json"}},
      {{"--trace", missing + "/trace.jsonl"}},
      {{"--screenshot", missing + "/shot.png"}},
      {{"--monkey", "1", "--monkey-script", missing + "/monkey.json"}},
      {{"--dump", dir}},
      {{"--dump", dir + "/plainfile/dump.json"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // A long run: the check must come before it, not after.
    args.insert(args.end(), {"--seconds", "100000"});
    Plain p = RunPlain(args);
    EXPECT_EQ(p.exitCode, 2) << c.args[0] << ": " << p.stderrText;
    // Taken from the end of c.args, so the monkey case yields --monkey-script and not --monkey.
    // The local args would be wrong here, as it now ends in --seconds 100000.
    const std::string& option = c.args[c.args.size() - 2];
    const std::string& file = c.args.back();
    EXPECT_NE(p.stderrText.find(option + " " + file), std::string::npos) << p.stderrText;
    EXPECT_EQ(p.stderrText.find("internal error"), std::string::npos) << p.stderrText;
  }
  // The loop uses EXPECT and not ASSERT, so a failed check still lets control reach this cleanup.
  fs::remove_all(dir);
}

// Two degrees of strictness: a key the step doesn't know refuses the whole script with status 2,
// while an unknown axis or key name in a well-formed step is logged as a warning and the run goes
// on to status 0.
TEST(InputLimitsE2E, ScriptStepsWithUnknownKeysAreRefusedAndUnknownInputNamesWarned) {
  struct Refused {
    const char* step;
    const char* key;
  } refused[] = {
      {R"("pref": "level", "vaule": 3)", "'vaule'"},
      {R"("call": "GameManager.StartGame", "arg": [1])", "'arg'"},
      {R"("axis": "Roll", "value": 1, "hold": true)", "'hold'"},
      {R"("focus": false, "for": 2)", "'for'"},
  };
  for (const Refused& c : refused) {
    RunResult r = VolantRun().Step(0.1, c.step).Frames(2).Run();
    EXPECT_EQ(r.exitCode, 2) << c.step;
    // Steps are counted from 0, and the refused step is the first one in its script.
    EXPECT_NE(r.stderrText.find("step 0: unknown key " + std::string(c.key)), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("script.json"), std::string::npos) << r.stderrText;
  }
  RunResult r = VolantRun()
                    .Step(0.1, R"("axis": "Rol", "value": 1)")
                    .Step(0.1, R"("key": "escap", "held": true)")
                    .Step(0.1, R"("axis": "Roll", "value": 1)")
                    .Frames(10)
                    .Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<std::string> warnings;
  for (const auto* l : r.Lines("log", "level", "warning")) warnings.push_back(l->Find("text")->AsString());
  auto warned = [&](const std::string& text) {
    for (const auto& w : warnings)
      if (w.find(text) != std::string::npos) return true;
    return false;
  };
  // The closing quote matters: without it the search for 'Rol' would also match a warning about
  // 'Roll'.
  EXPECT_TRUE(warned("axis named 'Rol'"));
  EXPECT_TRUE(warned("key 'escap'"));
  EXPECT_FALSE(warned("axis named 'Roll'")) << "a known axis is not warned about";
}

TEST(InputLimitsE2E, AScriptSetBeyondTheFloatRangeIsRefusedAndTheValueKept) {
  // At 1 s the level scene (and its plane) is loaded.
  RunResult before = VolantRun().Frames(90).Run();
  ASSERT_EQ(before.exitCode, 0) << before.stderrText;
  const engine::Value* speed = before.Field("Plane", "AeroplaneController", "m_MaxSpeed");
  ASSERT_NE(speed, nullptr) << "the scene's plane has no m_MaxSpeed to test with";
  // The largest float is about 3.4028e38, so 3.5e38 lies just above it and -1e39 checks the
  // negative side. All three are finite as doubles, so only a check against the float range
  // catches them.
  for (const char* value : {"1e300", "-1e39", "3.5e38"}) {
    RunResult r = VolantRun()
                      .Step(1.0, std::string(R"("set": "AeroplaneController.m_MaxSpeed", "value": )") + value)
                      .Frames(90)
                      .Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const engine::Value* after = r.Field("Plane", "AeroplaneController", "m_MaxSpeed");
    ASSERT_NE(after, nullptr);
    // Exact equality is intended: a refused write must leave the number as it was, neither clamped
    // nor infinite.
    EXPECT_EQ(after->AsNumber(), speed->AsNumber()) << value;
    bool warned = false;
    for (const auto* l : r.Lines("log", "level", "warning"))
      warned = warned || l->Find("text")->AsString().find("beyond the float range") != std::string::npos;
    EXPECT_TRUE(warned) << value;
  }
}

// A scene folder of its own: one scene built from `objects`, plus prefabs.
class SceneLimitsE2E : public ::testing::Test {
 protected:
  // Lays out the smallest asset folder the tests need. build.json already names scenes/only.json,
  // but that file isn't written here, so a test must call Scene before Run.
  void SetUp() override {
    char tmpl[] = "/tmp/volant-scene-limits-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    fs::create_directories(dir_ + "/scenes");
    fs::create_directories(dir_ + "/prefabs");
    std::ofstream(dir_ + "/build.json") << R"({"scenes": [{"name": "Only", "file": "scenes/only.json"}]})";
    std::ofstream(dir_ + "/input.json") << R"({"axes": [], "buttons": []})";
  }
  // GoogleTest also calls this after a failed ASSERT in the test body, so the folder goes away in
  // that case too.
  void TearDown() override { fs::remove_all(dir_); }
  // Takes the array's contents without brackets, with commas between several objects. Opening the
  // file truncates it, so a test can call this repeatedly and each Run sees the latest scene.
  void Scene(const std::string& objects) const {
    std::ofstream(dir_ + "/scenes/only.json") << "{\"objects\": [" << objects << "]}";
  }
  // The name goes without folder or extension; scenes and other prefabs refer to it as
  // prefabs/<name>.json.
  void Prefab(const std::string& name, const std::string& objects) const {
    std::ofstream(dir_ + "/prefabs/" + name + ".json") << "{\"objects\": [" << objects << "]}";
  }
  // The two frames end the run by itself when the scene is accepted.
  Plain Run() const { return RunPlain({"--assets", dir_, "--frames", "2"}); }
  std::string dir_;
};

TEST_F(SceneLimitsE2E, APrefabThatIncludesItselfIsRefusedNamingTheChain) {
  const std::string self = R"({"prefab": "prefabs/self.json"})";
  // Four uses of itself make unchecked expansion grow fourfold with each level. Entering through
  // outer shows that the reported chain starts at the scene's own prefab and stops at the first
  // repeat.
  Prefab("self", self + "," + self + "," + self + "," + self);
  Prefab("outer", R"({"prefab": "prefabs/self.json"})");
  Scene(R"({"prefab": "prefabs/outer.json"})");
  Plain p = Run();
  EXPECT_EQ(p.exitCode, 2) << p.stderrText;
  EXPECT_NE(p.stderrText.find("prefab 'prefabs/self.json' includes itself"), std::string::npos) << p.stderrText;
  EXPECT_NE(p.stderrText.find("prefabs/outer.json -> prefabs/self.json -> prefabs/self.json"), std::string::npos)
      << p.stderrText;
}

TEST_F(SceneLimitsE2E, PrefabsThatFanOutBeyondTheSceneBudgetAreRefused) {
  // Ten levels of four uses each: a million objects, without a cycle.
  for (int i = 0; i < 10; ++i) {
    // Each file is tiny; only the expansion is large. Uses add up as 1 + 4 + 16 and so on: 87381
    // down to p8 and 349525 with p9, already past the limit of 200000. For i = 9 this names p10,
    // the leaf written after the loop.
    std::string next = "{\"prefab\": \"prefabs/p" + std::to_string(i + 1) + ".json\"}";
    Prefab("p" + std::to_string(i), next + "," + next + "," + next + "," + next);
  }
  Prefab("p10", R"({"name": "Leaf"})");
  Scene(R"({"prefab": "prefabs/p0.json"})");
  Plain p = Run();
  EXPECT_EQ(p.exitCode, 2) << p.stderrText;
  EXPECT_NE(p.stderrText.find("more than 200000 objects and prefab uses"), std::string::npos) << p.stderrText;
  EXPECT_NE(p.stderrText.find("prefabs/p0.json -> prefabs/p1.json"), std::string::npos) << p.stderrText;
}

TEST_F(SceneLimitsE2E, ValuesBeyondTheFloatRangeAndMassesOfZeroOrLessAreRefused) {
  struct Case {
    const char* object;
    const char* message;
  } cases[] = {
      {R"({"name": "A", "position": [1e300, 0, 0]})", "'position': 1e+300 is beyond the float range"},
      {R"({"name": "A", "rotation": [0, -1e300, 0]})", "'rotation': -1e+300 is beyond the float range"},
      {R"({"name": "A", "scale": [1, 1, 1e39]})", "'scale': 1e+39 is beyond the float range"},
      {R"({"name": "A", "components": [{"type": "Rigidbody", "fields": {"drag": 1e300}}]})",
       "field 'drag': 1e+300 is beyond the float range"},
      {R"({"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [1, 1e300, 1]}}]})",
       "field 'size': [x, y, z]: 1e+300 is beyond the float range"},
      {R"({"name": "A", "components": [{"type": "Rigidbody", "fields": {"mass": 0}}]})",
       "field 'mass': the mass must be greater than 0"},
      {R"({"name": "A", "components": [{"type": "Rigidbody", "fields": {"mass": -2}}]})",
       "field 'mass': the mass must be greater than 0"},
  };
  for (const Case& c : cases) {
    Scene(c.object);
    Plain p = Run();
    EXPECT_EQ(p.exitCode, 2) << c.object << ": " << p.stderrText;
    // Each object in the table is named A, so this one check covers the file and object part of
    // the message, and c.message covers the field.
    EXPECT_NE(p.stderrText.find("scenes/only.json: object 'A'"), std::string::npos) << p.stderrText;
    EXPECT_NE(p.stderrText.find(c.message), std::string::npos) << c.object << ": " << p.stderrText;
  }
  // The edges still load.
  Scene(R"({"name": "A", "position": [3.4e38, -3.4e38, 0],
            "components": [{"type": "Rigidbody", "fields": {"mass": 0.001}}]})");
  // 3.4e38 is just below the largest float in both directions, and a mass of 0.001 is small but
  // still above 0.
  Plain ok = Run();
  EXPECT_EQ(ok.exitCode, 0) << ok.stderrText;
}

TEST_F(SceneLimitsE2E, AZeroScaleIsWarnedAboutAndTheSceneRuns) {
  Scene(R"({"name": "Flat", "scale": [1, 0, 1]})");
  Plain p = Run();
  EXPECT_EQ(p.exitCode, 0) << p.stderrText;
  // The message prints the scale without the blanks that the scene file has, so the expected text
  // is [1,0,1].
  EXPECT_NE(p.stderrText.find("object 'Flat': 'scale' [1,0,1] has a zero component"), std::string::npos)
      << p.stderrText;
}

}  // namespace
