/*
 * Checks PreferenceStore against a real temporary directory, through round trips, unparseable
 * files and a save whose write fails. The fixture's log sink gathers warnings and errors in one
 * list, so a test can require exactly one report whatever its level. What a store did is then
 * judged from the disk: by a second store loading the same folder, by the raw bytes, or by which
 * names exist.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    sink_ = engine::Log::AddSink([this](engine::LogLevel l, std::string_view t) {
      if (l >= engine::LogLevel::Warning) problems_.emplace_back(t);
    });
  }
  void TearDown() override { engine::Log::RemoveSink(sink_); }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  test::TempDir temp_{"volant-prefs"};
  // Members are initialised in declaration order, so temp_ must stay above dir_.
  std::string dir_ = temp_.path();
  std::vector<std::string> problems_;
  int sink_ = 0;
};

TEST_F(PreferenceStoreTest, DefaultsSaveAndReload) {
  engine::PreferenceStore s(dir_ + "/nested/dir");
  EXPECT_TRUE(s.Load());
  EXPECT_EQ(s.GetInt("level", 7), 7);
  s.SetInt("level", 3);
  s.SetInt("Tut", 1);
  ASSERT_TRUE(s.Save());
  engine::PreferenceStore again(dir_ + "/nested/dir");
  EXPECT_TRUE(again.Load());
  EXPECT_EQ(again.GetInt("level"), 3);
  EXPECT_EQ(again.GetInt("Tut"), 1);
  for (const auto& e : fs::directory_iterator(dir_ + "/nested/dir"))
    EXPECT_EQ(e.path().filename(), "prefs.json") << "left behind: " << e.path();
}

TEST_F(PreferenceStoreTest, CorruptFilesAreKeptAsideReportedOnceAndDefaultsUsed) {
  // The array and the bare string are complete JSON but not objects, and are treated like the
  // cut-off text: nothing is kept.
  for (const char* text : {"{\"level\": 3", "[1, 2]", "\"level\"", "nul", ""}) {
    problems_.clear();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ + "/prefs.json") << text;
    engine::PreferenceStore s(dir_);
    EXPECT_FALSE(s.Load()) << text;
    EXPECT_TRUE(s.All().empty());
    ASSERT_EQ(problems_.size(), 1u) << text;
    EXPECT_NE(problems_[0].find(dir_ + "/prefs.json.corrupt-1"), std::string::npos) << problems_[0];
    EXPECT_EQ(Read("prefs.json.corrupt-1"), text);
    EXPECT_FALSE(fs::exists(dir_ + "/prefs.json"));
  }
}

TEST_F(PreferenceStoreTest, AFailedSaveKeepsTheOldFileAndLogsOneError) {
  engine::PreferenceStore s(dir_);
  s.SetInt("level", 2);
  ASSERT_TRUE(s.Save());
  std::string before = Read("prefs.json");
  // A file-size limit makes the temp file's write fail (EFBIG), as a full
  // disk would.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process; with it ignored, the
  // write fails with an error instead.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  tight.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  s.SetInt("level", 5);
  // The result is held until the limit is restored, because the limit is process-wide and would
  // also hit any file gtest writes.
  bool saved = s.Save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Read("prefs.json"), before);
  EXPECT_EQ(problems_.size(), 1u);
}

}  // namespace
