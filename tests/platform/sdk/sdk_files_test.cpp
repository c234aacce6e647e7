// A line of an SDK record file is in the file whole or not at all, also when
// the disk fills up in the middle of it.
#include "platform/sdk/sdk_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SdkFilesTest, ALineCutShortByAFullDiskIsNotLeftHalfWritten) {
  char tmpl[] = "/tmp/volant-sdk-files-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string path = dir + "/analytics.jsonl";
  std::string error;
  const std::string first = R"({"event":"progression","status":"start","progression01":"000"})";
  ASSERT_TRUE(engine::AppendLine(path, first, error)) << error;
  const std::string before = Slurp(path);

  // A file-size limit that ends the file part-way through the next line: the
  // kernel writes what fits and refuses the rest, as a full disk does.
  const std::string second(200, 'x');
  for (rlim_t room : {rlim_t{0}, rlim_t{1}, rlim_t{57}, rlim_t{second.size()}}) {
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = before.size() + room;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    bool ok = engine::AppendLine(path, second, error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok) << "room " << room;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(Slurp(path), before) << "room " << room << ": a torn line was left";
  }
  ASSERT_TRUE(engine::AppendLine(path, second, error)) << error;
  EXPECT_EQ(Slurp(path), before + second + "\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
