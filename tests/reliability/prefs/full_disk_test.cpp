// A save that cannot be written (a full file system, a file-size limit)
// keeps the old store byte for byte, logs one error and leaves no temp file.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "reliability/prefs/store_files.h"

namespace {

using reliability::Fill;
using reliability::LargeStore;
using reliability::SmallStore;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class FullDiskTest : public reliability::StoreDirectoryTest {};

TEST_F(FullDiskTest, AWriteFailureKeepsTheOldFileAndLogsOneError) {
  engine::PreferenceStore store(dir_);
  Fill(store, SmallStore());
  ASSERT_TRUE(store.Save());
  const std::string before = Slurp(StorePath());

  // A file-size limit below the new store's size makes write() fail with
  // EFBIG, as a full disk makes it fail with ENOSPC.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  tight.rlim_cur = before.size() + 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  Fill(store, LargeStore());
  bool saved = store.Save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(Slurp(StorePath()), before);
  EXPECT_TRUE(reliability::TempFilesIn(dir_).empty());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("the previous file is kept"), std::string::npos) << errors_[0];
  engine::PreferenceStore reader(dir_);
  EXPECT_TRUE(reader.Load());
  EXPECT_EQ(reader.All(), SmallStore());
}

// The same on a real, full file system: a 64 KiB tmpfs, mounted in a private
// mount namespace of a child process so that nothing outlives the test.
// The child reports its findings through a pipe ("" when all held).
std::string FullTmpfsScenario(const std::string& mountPoint) {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("skip: unshare: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("skip: private mounts: ") + std::strerror(errno);
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
    return std::string("skip: mount tmpfs: ") + std::strerror(errno);

  std::vector<std::string> errors;
  int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  engine::PreferenceStore store(mountPoint);
  Fill(store, SmallStore());
  if (!store.Save()) return "the first save failed";
  const std::string path = mountPoint + "/prefs.json";
  const std::string before = Slurp(path);
  // Fill the file system to the last byte.
  int fd = ::open((mountPoint + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
  char block[4096] = {};
  while (::write(fd, block, sizeof block) > 0) {
  }
  while (::write(fd, block, 1) > 0) {
  }
  int fillErrno = errno;
  ::close(fd);
  if (fillErrno != ENOSPC) return std::string("filling the tmpfs ended with ") + std::strerror(fillErrno);

  Fill(store, LargeStore());
  if (store.Save()) return "the save on a full disk reported success";
  engine::Log::RemoveSink(sink);
  if (Slurp(path) != before) return "the old store changed";
  if (!reliability::TempFilesIn(mountPoint).empty()) return "the temp file was left behind";
  if (errors.size() != 1) return "logged " + std::to_string(errors.size()) + " errors, not 1";
  if (errors[0].find(std::strerror(ENOSPC)) == std::string::npos) return "the error does not say why: " + errors[0];
  engine::PreferenceStore reader(mountPoint);
  if (!reader.Load() || reader.All() != SmallStore()) return "the old store does not read back";
  return "";
}

TEST_F(FullDiskTest, AFullFileSystemKeepsTheOldFileAndLogsOneError) {
  const std::string mountPoint = dir_ + "/small-disk";
  std::filesystem::create_directories(mountPoint);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string report = FullTmpfsScenario(mountPoint);
    ssize_t ignored = ::write(pipeFds[1], report.data(), report.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (report.rfind("skip: ", 0) == 0)
    GTEST_SKIP() << "no tmpfs here (" << report << "); the file-size limit test covers the path";
  EXPECT_EQ(report, "");
}

}  // namespace
