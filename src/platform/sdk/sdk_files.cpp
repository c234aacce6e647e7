#include "platform/sdk/sdk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
bool EnsureParent(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent part and needs no directory made.
  if (parent.empty()) return true;
  std::filesystem::create_directories(parent, ec);
  if (ec) {
    error = parent.string() + ": " + ec.message();
    return false;
  }
  return true;
}
}  // namespace

bool AppendLine(const std::string& path, const std::string& line, std::string& error) {
  if (!EnsureParent(path, error)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // One write per line: the kernel appends it at the end as one piece, so
  // lines of two writers never interleave. A short write (a full disk, a
  // file-size limit) is cut off again, so the file ends with whole lines.
  const std::string data = line + "\n";
  ssize_t n = -1;
  do {
    n = ::write(fd, data.data(), data.size());
  } while (n < 0 && errno == EINTR);
  bool ok = n == static_cast<ssize_t>(data.size());
  int savedErrno = n < 0 ? errno : ENOSPC;
  if (!ok && n > 0) {
    off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat st {};
    // Only when the torn piece is still the file's last bytes.
    if (end >= n && ::fstat(fd, &st) == 0 && st.st_size == end) (void)::ftruncate(fd, end - n);
  }
  ok = (::close(fd) == 0) && ok;
  if (!ok) error = path + ": write failed (" + std::strerror(savedErrno) + "); the line was not recorded";
  return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
  if (!EnsureParent(path, error)) return false;
  // A temp file of this process: two processes never write the same one.
  std::string tmp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = tmp + ": " + std::strerror(errno);
    return false;
  }
  const char* p = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string DataFilePath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return {};
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace engine
