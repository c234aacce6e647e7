/*
 * Keeps integer preferences in a sorted in-memory map and moves them to and from disk as one JSON
 * object. Load replaces the map with what Parse accepts, and Save writes what Serialize makes of
 * it, so those two must agree on the format. The getters and setters work on values_ alone, so a
 * change is lost unless Save follows it. With an empty directory both Load and Save succeed
 * without touching the disk, though Load still clears the map.
 */
#include "platform/prefs/preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace engine {

namespace {

// Adds one path component at a time and creates each prefix in turn, so "/a/b" makes "/a/" and
// then "/a/b/". EEXIST counts as success because the leading directories normally exist already.
bool MakeDirectories(const std::string& dir) {
  if (dir.empty()) return true;
  std::string partial;
  std::stringstream ss(dir);
  std::string part;
  if (dir[0] == '/') partial = "/";
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    partial += part + "/";
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// write may take fewer bytes than asked, so pointer and count advance by what was accepted: if 60
// of 100 bytes go through, the next call offers the other 40. EINTR means a signal arrived before
// anything was written, so the call is simply repeated.
bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string directory) : directory_(std::move(directory)) {}

std::string PreferenceStore::DefaultDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/volant";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/volant";
  return ".volant";
}

std::string PreferenceStore::FilePath() const { return directory_ + "/" + kFileName; }

bool PreferenceStore::Parse(const std::string& text, std::map<std::string, int>& out, std::string& error) {
  // The last argument turns exceptions off: bad syntax yields a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "the top level is not an object";
    return false;
  }
  // Collected in a local map so that a bad entry halfway through leaves `out` untouched.
  std::map<std::string, int> result;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    if (!v.is_number_integer()) {
      error = "the value of '" + it.key() + "' is not an integer";
      return false;
    }
    // Read unsigned values as such: beyond the int64 range they would wrap
    // to a negative number and pass the range check.
    bool tooLarge = v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max();
    // The zero only avoids a wrapping conversion. 3000000000 is caught by tooLarge, while
    // -3000000000 is stored signed and fails the lower bound below.
    auto n = tooLarge ? std::int64_t{0} : v.get<std::int64_t>();
    if (tooLarge || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      error = "the value of '" + it.key() + "' is out of range";
      return false;
    }
    result[it.key()] = static_cast<int>(n);
  }
  out = std::move(result);
  return true;
}

std::string PreferenceStore::Serialize(const std::map<std::string, int>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values) j[k] = v;
  return j.dump(2) + "\n";
}

bool PreferenceStore::Load() {
  values_.clear();
  if (directory_.empty()) return true;
  std::string path = FilePath();
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // first run
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  std::string error;
  if (Parse(ss.str(), values_, error)) return true;
  values_.clear();
  std::string aside;
  // rename would silently replace an existing target, so the first unused number is taken: with -1
  // and -2 present, the file becomes -3.
  for (int n = 1;; ++n) {
    aside = path + ".corrupt-" + std::to_string(n);
    if (::access(aside.c_str(), F_OK) != 0) break;
  }
  if (::rename(path.c_str(), aside.c_str()) == 0) {
    Log::Warning("preference store " + path + " is corrupt (" + error + "); kept it as " + aside +
                 " and started from defaults");
  } else {
    Log::Warning("preference store " + path + " is corrupt (" + error + ") and could not be moved to " + aside +
                 "; started from defaults");
  }
  return false;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  if (Trace::Enabled()) Trace::Begin("pref").Str("key", key).Int("value", value).End();
}

void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }
void PreferenceStore::DeleteAll() { values_.clear(); }

bool PreferenceStore::Save() {
  // Counts calls, not successes: failed saves and those of a memory-only store are included.
  ++saves_;
  if (Trace::Enabled()) Trace::Begin("pref").Str("op", "save").End();
  if (directory_.empty()) return true;
  if (!MakeDirectories(directory_)) {
    Log::Error("cannot save preferences: cannot create " + directory_ + ": " + std::strerror(errno));
    return false;
  }
  std::string path = FilePath();
  // In the same directory as the store, because rename is atomic only within one file system.
  std::string tmp = path + ".tmp";
  std::string data = Serialize(values_);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot save preferences: cannot create " + tmp + ": " + std::strerror(errno));
    return false;
  }
  // The contents must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Taken before close and unlink, which may overwrite the reason for a failed write or fsync.
  int savedErrno = errno;
  // close stands on the left so that the descriptor is released even when ok is already false.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::Error("cannot save preferences to " + path + ": " + std::strerror(savedErrno) + " (the previous file is kept)");
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    savedErrno = errno;
    ::unlink(tmp.c_str());
    Log::Error("cannot save preferences to " + path + ": " + std::strerror(savedErrno) + " (the previous file is kept)");
    return false;
  }
  // Flush the directory entry so the rename itself survives a power cut.
  int dfd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new file is already in place, so a failure here does not change the result.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
