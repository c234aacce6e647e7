// The store's file on a real disk: what a bad, unreadable, oversized or
// shared prefs.json does to a run, and what a run does to it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, int>;

// Gives each test a fresh directory and a log sink that sorts what the store reports into
// warnings_ and errors_. The lists stay apart because the tests distinguish a damaged file, which
// is a warning, from an unreadable one or a refused save, which is an error. The sink captures
// this, so TearDown must remove it before the vectors are destroyed.
class StoreFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/volant-prefs-files-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    engine::Log::SetStderrEnabled(false);
    sink_ = engine::Log::AddSink([this](engine::LogLevel l, std::string_view t) {
      if (l == engine::LogLevel::Warning) warnings_.emplace_back(t);
      if (l == engine::LogLevel::Error) errors_.emplace_back(t);
    });
  }
  void TearDown() override {
    engine::Log::RemoveSink(sink_);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name = "prefs.json") const { return dir_ + "/" + name; }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  void ClearLog() {
    warnings_.clear();
    errors_.clear();
  }

  std::string dir_;
  std::vector<std::string> warnings_, errors_;
  int sink_ = 0;
};

// Load returns false when a value is unusable but keeps the other keys. The cases cover type and
// range edges: 2147483648 is one above the int maximum, and true is not taken as 1. The last case
// keeps no key and still ends with a loadable prefs.json.
TEST_F(StoreFilesTest, AWrongTypedValueCostsOnlyItsKey) {
  struct Case {
    const char* text;
    Store kept;
    std::vector<const char*> bad;
  } cases[] = {
      {R"({"level": "abc", "Tut": 1, "FlightControls_RollEnabled": 1})",
       {{"Tut", 1}, {"FlightControls_RollEnabled", 1}},
       {"level"}},
      {R"({"level": 1.5, "Tut": 1})", {{"Tut", 1}}, {"level"}},
      {R"({"level": 4, "Tut": null})", {{"level", 4}}, {"Tut"}},
      {R"({"level": 4, "plane": [1], "Tut": {"a": 1}})", {{"level", 4}}, {"plane", "Tut"}},
      {R"({"level": 2147483648, "Tut": 0})", {{"Tut", 0}}, {"level"}},
      {R"({"level": true})", {}, {"level"}},
  };
  for (const Case& c : cases) {
    // Each case needs an empty directory: a copy left by the previous one would still hold the
    // name corrupt-1 and spoil the exact list of names at the end.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ClearLog();
    Write("prefs.json", c.text);
    engine::PreferenceStore s(dir_);
    EXPECT_FALSE(s.Load()) << c.text;
    EXPECT_EQ(s.All(), c.kept) << c.text;
    ASSERT_EQ(warnings_.size(), 1u) << c.text;
    EXPECT_TRUE(errors_.empty()) << c.text;
    for (const char* key : c.bad)
      EXPECT_NE(warnings_[0].find(std::string("'") + key + "'"), std::string::npos) << warnings_[0];
    // The original is kept aside, and the good keys are on disk at once.
    EXPECT_NE(warnings_[0].find(Path("prefs.json.corrupt-1")), std::string::npos) << warnings_[0];
    EXPECT_EQ(Read("prefs.json.corrupt-1"), c.text);
    // Save was not called on s, so a clean load here shows that the first Load itself rewrote the
    // file without the bad keys.
    engine::PreferenceStore again(dir_);
    EXPECT_TRUE(again.Load()) << c.text;
    EXPECT_EQ(again.All(), c.kept) << c.text;
    EXPECT_EQ(Names(), (std::set<std::string>{"prefs.json", "prefs.json.corrupt-1"})) << c.text;
  }
}

TEST_F(StoreFilesTest, AStoreThatCannotBeReadIsLeftAsItIsAndNeverWrittenOver) {
  // Running as root, permissions do not stop a read; a folder or a pipe in
  // the store's place does, and a link to /proc/self/mem gives a real I/O
  // error (EIO) on the first read.
  for (const char* kind : {"folder", "pipe", "io-error"}) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ClearLog();
    if (std::string(kind) == "folder") {
      fs::create_directories(Path() + "/inside");
    } else if (std::string(kind) == "pipe") {
      // An ordinary blocking open of a pipe for reading waits for a writer, and none exists here,
      // so this case also needs Load to return instead of hanging.
      ASSERT_EQ(::mkfifo(Path().c_str(), 0644), 0);
    } else {
      fs::create_symlink("/proc/self/mem", Path());
    }
    const auto before = Names();
    engine::PreferenceStore s(dir_);
    EXPECT_FALSE(s.Load()) << kind;
    EXPECT_TRUE(s.SavesDisabled()) << kind;
    ASSERT_EQ(errors_.size(), 1u) << kind;
    EXPECT_NE(errors_[0].find(Path()), std::string::npos) << errors_[0];
    s.SetInt("level", 3);
    EXPECT_FALSE(s.Save()) << kind;
    EXPECT_FALSE(s.Save()) << kind;
    EXPECT_EQ(errors_.size(), 1u) << "one error for the run, not one per save";
    EXPECT_EQ(Names(), before) << kind << ": nothing written beside it";
    EXPECT_EQ(s.GetInt("level"), 3) << "the run goes on in memory";
    if (std::string(kind) == "folder") {
      EXPECT_TRUE(fs::exists(Path() + "/inside"));
    }
    // Names() cannot tell a link from a regular file that replaced it under the same name, so the
    // link itself is checked.
    if (std::string(kind) == "io-error") {
      EXPECT_TRUE(fs::is_symlink(Path()));
    }
  }
}

TEST_F(StoreFilesTest, AStoreOverTheSizeLimitIsRefusedBeforeItIsReadAndKeptAside) {
  const std::size_t limit = engine::PreferenceStore::kMaxFileBytes;
  // Pads with spaces after the opening brace, where JSON ignores them, so the text stays valid and
  // only its size can be refused. The base text has 12 characters: a size of 20 inserts 8 spaces,
  // and a size under 12 would wrap the unsigned subtraction.
  auto padded = [](std::size_t size) {
    std::string text = "{\"level\": 3}";
    text.insert(1, size - text.size(), ' ');
    return text;
  };
  // At the limit it still reads.
  Write("prefs.json", padded(limit));
  {
    engine::PreferenceStore s(dir_);
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.GetInt("level"), 3);
  }
  Write("prefs.json", padded(limit + 1));
  engine::PreferenceStore s(dir_);
  EXPECT_FALSE(s.Load());
  EXPECT_TRUE(s.All().empty());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("larger than"), std::string::npos) << warnings_[0];
  EXPECT_EQ(Read("prefs.json.corrupt-1").size(), limit + 1);
  EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(StoreFilesTest, SaveRefusesToWriteAStoreOverTheSizeLimit) {
  engine::PreferenceStore s(dir_);
  s.SetInt("level", 2);
  ASSERT_TRUE(s.Save());
  const std::string before = Read("prefs.json");
  // Each key starts with 23 characters, so the names alone exceed 920000 bytes; the assertion that
  // follows stops the test if the text no longer passes the limit.
  for (int i = 0; i < 40000; ++i) s.SetInt("a_rather_long_key_name_" + std::to_string(i), i);
  ASSERT_GT(engine::PreferenceStore::Serialize(s.All()).size(), engine::PreferenceStore::kMaxFileBytes);
  EXPECT_FALSE(s.Save());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("the previous file is kept"), std::string::npos) << errors_[0];
  EXPECT_EQ(Read("prefs.json"), before);
  EXPECT_EQ(Names(), std::set<std::string>{"prefs.json"});
}

TEST_F(StoreFilesTest, LoadRemovesTheTempFilesOfProcessesThatEndedOnly) {
  // Produces the id of a real process that has ended. The wait is essential: until it is reaped,
  // an ended child still holds its id and can look alive.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = "prefs.json.tmp-" + std::to_string(child) + "-7";
  // The test's parent serves as another running process. Its file and the test's own must stay,
  // and so must the one whose suffix holds no number to check.
  const std::string living = "prefs.json.tmp-" + std::to_string(::getppid()) + "-1";
  const std::string own = "prefs.json.tmp-" + std::to_string(::getpid()) + "-99";
  for (const auto& name : {dead, living, own, std::string("prefs.json.tmp-notapid")}) Write(name, "{\"lev");
  Write("prefs.json", "{\"level\": 1}");
  engine::PreferenceStore s(dir_);
  EXPECT_TRUE(s.Load());
  EXPECT_EQ(Names(), (std::set<std::string>{"prefs.json", living, own, "prefs.json.tmp-notapid"}));
}

TEST_F(StoreFilesTest, ProcessesSavingIntoOneDirectoryNeverTearEachOthersStore) {
  // Each writer alternates between two stores of its own; the last save
  // wins whole, and a reader at any moment sees one store whole.
  constexpr int kWriters = 4;
  constexpr int kSaves = 150;
  // Builds a store determined wholly by the writer and the parity of the round, so a reader can
  // rebuild the expected content from those two fields. Even rounds have 10 numbered keys and odd
  // rounds 40, so a mix of two saves shows; writer 2 gives key_5 the value 2005.
  auto storeOf = [](int writer, int round) {
    Store m{{"writer", writer}, {"round", round % 2}};
    for (int i = 0; i < 10 + 30 * (round % 2); ++i) m["key_" + std::to_string(i)] = writer * 1000 + i;
    return m;
  };
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      engine::Log::SetStderrEnabled(true);
      engine::PreferenceStore s(dir_);
      bool ok = true;
      for (int r = 0; r < kSaves; ++r) {
        // An odd round leaves 40 numbered keys, so without this the next even round would still
        // carry key_10 to key_39.
        s.DeleteAll();
        for (const auto& [k, v] : storeOf(w, r)) s.SetInt(k, v);
        ok = s.Save() && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  int reads = 0, torn = 0;
  std::map<pid_t, int> statuses;
  // Polls the children without blocking so that reading goes on while they save. A child already
  // reaped is skipped, since its status can be collected only once.
  while (statuses.size() < children.size()) {
    for (pid_t pid : children) {
      int status = 0;
      if (!statuses.count(pid) && ::waitpid(pid, &status, WNOHANG) == pid) statuses[pid] = status;
    }
    std::ifstream in(Path(), std::ios::binary);
    if (!in.is_open()) continue;  // before the first save
    std::stringstream text;
    text << in.rdbuf();
    Store m;
    std::string error;
    ++reads;
    // The count check must come before m["writer"], which would insert a zero for a missing key.
    if (!engine::PreferenceStore::Parse(text.str(), m, error) || !m.count("writer") ||
        m != storeOf(m["writer"], m["round"])) {
      ++torn;
      ADD_FAILURE() << "torn read: " << text.str();
    }
  }
  for (const auto& [pid, status] : statuses)
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 0);
  engine::PreferenceStore last(dir_);
  ASSERT_TRUE(last.Load());
  // Rounds run from 0 to 149, so each writer ends on an odd round, and 1 is right whichever writer
  // saved last.
  EXPECT_EQ(last.All(), storeOf(last.GetInt("writer"), 1)) << "the last save of some writer, whole";
  EXPECT_EQ(Names(), std::set<std::string>{"prefs.json"});
}

}  // namespace
