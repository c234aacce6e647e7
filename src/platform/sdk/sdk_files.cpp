/*
 * Reads, appends to and replaces whole files, reporting failure by a false result and, for the
 * writers, a message. Both writers create missing parent directories first. A replacement is
 * written in full to a temporary file and takes the target's name only as the last step.
 */
#include "platform/sdk/sdk_files.h"

#include <fcntl.h>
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
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
  // fclose runs even after a failed write, so the handle is released. Its result counts too, since
  // buffered bytes may reach the file only then.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) error = path + ": write failed";
  return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
  if (!EnsureParent(path, error)) return false;
  // The temporary file sits beside the target because rename cannot cross file systems.
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = tmp + ": " + std::strerror(errno);
    return false;
  }
  const char* p = text.data();
  std::size_t left = text.size();
  bool ok = true;
  // write may take only part of the data or be interrupted by a signal, so the loop moves on by
  // what was accepted and retries on EINTR.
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
  // Flushing before the rename keeps the target's name from pointing at content that is not yet on
  // disk.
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
