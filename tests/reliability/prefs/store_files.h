// Helpers shared by the crash-safety tests of the preference store: a
// scratch directory, the two store contents a writer alternates between,
// and a captured error log.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "support/temp_dir.h"

namespace reliability {

// A small store and a larger one (about 1.5 KB, several write pages on a
// slow path): a file torn anywhere parses to neither, since the closing brace
// comes last.
inline std::map<std::string, int> SmallStore() {
  return {{"level", 1}, {"Tut", 1}};
}
inline std::map<std::string, int> LargeStore() {
  std::map<std::string, int> m;
  for (int i = 0; i < 40; ++i) m["FlightControls_Key_" + std::to_string(i)] = i * 7919 - 1000000;
  return m;
}

// Names of the store's temp files in `dir` (prefs.json.tmp-PID-N).
inline std::vector<std::string> TempFilesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(std::string(engine::PreferenceStore::kFileName) + ".tmp", 0) == 0) names.push_back(name);
  }
  return names;
}

inline void Fill(engine::PreferenceStore& store, const std::map<std::string, int>& values) {
  store.DeleteAll();
  for (const auto& [k, v] : values) store.SetInt(k, v);
}

class StoreDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override { engine::Log::RemoveSink(sink_); }
  std::string StorePath() const { return dir_ + "/" + engine::PreferenceStore::kFileName; }

  test::TempDir temp_{"volant-crash"};
  std::string dir_ = temp_.path();
  std::vector<std::string> errors_;
  int sink_ = 0;
};

}  // namespace reliability
