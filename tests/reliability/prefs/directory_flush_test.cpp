// The order of a save's durable steps, observed at the system-call boundary:
// the temp file is flushed before the rename, and the directory after it, so
// that the rename itself survives a power cut. fsync and rename are
// interposed for this executable only; they record, then do the real call.
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "reliability/prefs/store_files.h"

namespace {

std::vector<std::string>* g_calls = nullptr;

std::string PathOf(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
}

}  // namespace

extern "C" int fsync(int fd) {
  if (g_calls) g_calls->push_back("fsync " + PathOf(fd));
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept {
  if (g_calls) g_calls->push_back(std::string("rename ") + from + " " + to);
  return static_cast<int>(::syscall(SYS_rename, from, to));
}

namespace {

class DirectoryFlushTest : public reliability::StoreDirectoryTest {};

TEST_F(DirectoryFlushTest, TheTempFileIsFlushedBeforeTheRenameAndTheDirectoryAfterIt) {
  engine::PreferenceStore store(dir_);
  reliability::Fill(store, reliability::SmallStore());
  std::vector<std::string> calls;
  g_calls = &calls;
  bool saved = store.Save();
  g_calls = nullptr;
  ASSERT_TRUE(saved);
  const std::string path = StorePath();
  // The temp file is this process's own (prefs.json.tmp-PID-N).
  ASSERT_EQ(calls.size(), 3u);
  const std::string tmpPrefix = "fsync " + path + ".tmp-" + std::to_string(::getpid()) + "-";
  ASSERT_EQ(calls[0].rfind(tmpPrefix, 0), 0u) << calls[0];
  const std::string tmp = calls[0].substr(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"fsync " + tmp, "rename " + tmp + " " + path, "fsync " + dir_}));
}

}  // namespace
