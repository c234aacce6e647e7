// The real game killed (SIGKILL) at random moments of a play that saves:
// the autopilot passes courses (the stored level rises), the settings are
// changed, the app loses focus and gets it back, scenes load. After every
// kill the store on disk must read back whole as one of the states the game
// saved on its way (or the one it started from): never torn, never empty,
// never a state it had not reached.
//
// A reference run with a trace gives those states: the play is
// deterministic, so every killed run goes through the same ones. The
// default suite kills a dozen runs; with VOLANT_SOAK=1 (ctest -L soak) it
// kills 300.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene_io/json.h"

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, int>;

constexpr const char* kStartStore =
    "{\"level\": 0, \"FlightControls_RollEnabled\": 1, \"FlightControls_MouseEnabled\": 0, "
    "\"FlightControls_TiltEnabled\": 0, \"FlightControls_InversePitch\": 0}\n";

// Two courses passed (about 75 s each), settings changed before, between
// and after them, focus lost and regained, the run ends by its own quit.
constexpr const char* kScript = R"({"steps": [
  {"at": 4, "call": "ControlsSetting.OnMouseEnabledChanged", "args": [true]},
  {"at": 9, "focus": false},
  {"at": 9.5, "focus": true},
  {"at": 30, "call": "ControlsSetting.OnInversePitchChanged", "args": [true]},
  {"at": 60, "call": "ControlsSetting.OnMouseEnabledChanged", "args": [false]},
  {"at": 100, "focus": false},
  {"at": 101, "focus": true},
  {"at": 120, "call": "ControlsSetting.OnInversePitchChanged", "args": [false]},
  {"at": 150, "focus": false},
  {"at": 170, "quit": true}
]})";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ReadStore(const std::string& text, Store& out) {
  engine::Value v;
  std::string error;
  if (!engine::ParseJson(text, "prefs.json", v, error) || !v.IsObject()) return false;
  out.clear();
  for (const auto& [key, value] : v.Members()) {
    if (!value.IsInteger()) return false;
    out[key] = static_cast<int>(value.AsNumber());
  }
  return true;
}

class GameKillE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/volant-game-kill-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    std::ofstream(dir_ + "/script.json") << kScript;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Starts the game on a fresh copy of the starting store in `prefs`.
  pid_t Start(const std::string& prefs, const std::string& trace) {
    fs::remove_all(prefs);
    fs::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json") << kStartStore;
    std::vector<std::string> args = {VOLANT_BINARY, "--headless", "--autopilot",        "--prefs",
                                     prefs,         "--script",   dir_ + "/script.json"};
    if (!trace.empty()) args.insert(args.end(), {"--trace", trace});
    pid_t pid = ::fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    return pid;
  }

  // The states the game saves, in order, from a whole run's trace.
  std::vector<Store> SavedStates(double& wallSeconds) {
    const std::string prefs = dir_ + "/reference";
    auto start = std::chrono::steady_clock::now();
    pid_t pid = Start(prefs, dir_ + "/trace.jsonl");
    int status = 0;
    ::waitpid(pid, &status, 0);
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reference run failed";
    Store current;
    EXPECT_TRUE(ReadStore(kStartStore, current));
    std::vector<Store> states = {current};
    std::istringstream trace(Slurp(dir_ + "/trace.jsonl"));
    std::string line, error;
    while (std::getline(trace, line)) {
      engine::Value v;
      if (!engine::ParseJson(line, "trace", v, error) || !v.Find("k") || v.Find("k")->AsString() != "pref") continue;
      if (const engine::Value* key = v.Find("key"))
        current[key->AsString()] = static_cast<int>(v.Find("value")->AsNumber());
      if (const engine::Value* op = v.Find("op"); op && op->AsString() == "save" && current != states.back())
        states.push_back(current);
    }
    Store finalStore;
    EXPECT_TRUE(ReadStore(Slurp(prefs + "/prefs.json"), finalStore));
    EXPECT_EQ(finalStore, states.back()) << "the trace's last saved state is what the disk holds";
    return states;
  }

  void KillRepeatedly(int kills) {
    double wall = 0;
    const std::vector<Store> states = SavedStates(wall);
    // The play must really save several different states, among them the
    // two passed courses, or the kills prove little.
    std::set<int> levels;
    for (const Store& s : states) levels.insert(s.count("level") ? s.at("level") : -1);
    ASSERT_TRUE(levels.count(2)) << "the reference run did not pass two courses";
    ASSERT_GE(states.size(), 6u);

    std::mt19937 random(20270103);
    std::uniform_real_distribution<double> moment(0.0, wall);
    std::set<std::size_t> seen;
    int midSave = 0;
    const std::string prefs = dir_ + "/killed";
    for (int k = 0; k < kills; ++k) {
      pid_t pid = Start(prefs, "");
      double at = moment(random);
      timespec t{static_cast<time_t>(at), static_cast<long>((at - static_cast<time_t>(at)) * 1e9)};
      while (::nanosleep(&t, &t) != 0) {
      }
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
      for (const auto& e : fs::directory_iterator(prefs))
        midSave += e.path().filename().string().rfind("prefs.json.tmp-", 0) == 0;
      const std::string text = Slurp(prefs + "/prefs.json");
      Store onDisk;
      ASSERT_TRUE(ReadStore(text, onDisk)) << "kill " << k << " at " << at << " s: the store is torn: '" << text << "'";
      std::size_t index = states.size();
      for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] == onDisk) index = i;
      ASSERT_LT(index, states.size()) << "kill " << k << " at " << at << " s: a state the game never saved: " << text;
      seen.insert(index);
    }
    RecordProperty("states", static_cast<int>(states.size()));
    RecordProperty("states_seen", static_cast<int>(seen.size()));
    RecordProperty("killed_mid_save", midSave);
    std::printf("%d kills: %zu of %zu saved states seen on disk, %d kills left a temp file\n", kills, seen.size(),
                states.size(), midSave);
    EXPECT_GE(seen.size(), 2u) << "every kill found the same state: the kills missed the play";
  }

  std::string dir_;
};

TEST_F(GameKillE2E, TheStoreReadsBackAsASavedStateAfterEveryKill) {
  KillRepeatedly(std::getenv("VOLANT_SOAK") ? 300 : 12);
}

}  // namespace
