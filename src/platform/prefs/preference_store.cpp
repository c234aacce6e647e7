/*
 * Keeps integer preferences in a map and mirrors them in one JSON file. Load fills the map, the
 * setters and deleters change it and raise dirty_, and Save writes the whole map to a temp file
 * that is then renamed over the old one. Load has to run before the first Save, because Save
 * replaces the file with whatever the map holds and obeys the savesDisabled_ flag that Load sets.
 * With an empty directory the store lives in memory only.
 */
#include "platform/prefs/preference_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// Creates each level in turn: "/a/b" makes "/a/" and then "/a/b/". A level that exists already is
// fine, and doubled slashes are skipped. On failure errno still holds the reason, which Save logs.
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

// write may take only part of the data or be interrupted by a signal, so this goes on from where
// it stopped until nothing is left.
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

// Reads an int value; false with the reason when it is not one.
bool ReadInt(const nlohmann::json& v, int& out, std::string& reason) {
  // A value such as 3.0 is refused too, as are integers beyond 64 bits, which the JSON library
  // parses as floating point.
  if (!v.is_number_integer()) {
    reason = "is not an integer";
    return false;
  }
  // Read unsigned values as such: beyond the int64 range they would wrap
  // to a negative number and pass the range check.
  bool tooLarge = v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max();
  auto n = tooLarge ? std::int64_t{0} : v.get<std::int64_t>();
  if (tooLarge || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    reason = "is out of range";
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

bool ParseObject(const std::string& text, nlohmann::json& j, std::string& error) {
  // The last argument turns exceptions off; a syntax error comes back as a discarded value
  // instead.
  j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "the top level is not an object";
    return false;
  }
  return true;
}

constexpr const char* kTempInfix = ".tmp-";

// A number per save of this process, so two stores of one process (tests)
// never share a temp file either.
std::atomic<unsigned> g_tempCounter{0};

// Load treats these differently: Missing is a normal first run, Unreadable leaves the file
// untouched, and TooLarge is handled as corrupt.
enum class ReadResult { Missing, Read, TooLarge, Unreadable };

ReadResult ReadStoreFile(const std::string& path, std::string& out, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    why = std::strerror(errno);
    return ReadResult::Unreadable;
  }
  // Checked before opening, since opening a named pipe for reading would block until something
  // writes to it.
  if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
    return ReadResult::Unreadable;
  }
  if (static_cast<std::uint64_t>(st.st_size) > PreferenceStore::kMaxFileBytes) return ReadResult::TooLarge;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    // The file can vanish between stat and open, which counts as missing, just as above.
    return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
  }
  out.clear();
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
    // The file grew while it was read: refuse it like a large one.
    if (out.size() > PreferenceStore::kMaxFileBytes) {
      ::close(fd);
      return ReadResult::TooLarge;
    }
  }
  ::close(fd);
  return ReadResult::Read;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string directory) : directory_(std::move(directory)) {}

std::string PreferenceStore::DefaultDirectory() {
  // A variable that is set but empty counts as unset. With neither variable usable, the folder is
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/volant";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/volant";
  return ".volant";
}

std::string PreferenceStore::FilePath() const {
  return directory_ + "/" + kFileName;
}

// All or nothing: the first bad value fails the whole text, and out is left as it was.
bool PreferenceStore::Parse(const std::string& text, std::map<std::string, int>& out, std::string& error) {
  nlohmann::json j;
  if (!ParseObject(text, j, error)) return false;
  std::map<std::string, int> result;
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string reason;
    int n = 0;
    if (!ReadInt(it.value(), n, reason)) {
      error = "the value of '" + it.key() + "' " + reason;
      return false;
    }
    result[it.key()] = n;
  }
  out = std::move(result);
  return true;
}

// Fails only when the text is not a JSON object. Otherwise bad values are listed and the rest
// kept: {"a": 1, "b": "x"} gives a = 1 and one entry in badKeys for b.
bool PreferenceStore::ParseKeepingGoodKeys(const std::string& text, std::map<std::string, int>& out,
                                           std::vector<std::string>& badKeys, std::string& error) {
  nlohmann::json j;
  if (!ParseObject(text, j, error)) return false;
  std::map<std::string, int> result;
  badKeys.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string reason;
    int n = 0;
    if (ReadInt(it.value(), n, reason))
      result[it.key()] = n;
    else
      badKeys.push_back("'" + it.key() + "' " + reason);
  }
  out = std::move(result);
  return true;
}

std::string PreferenceStore::Serialize(const std::map<std::string, int>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values) j[k] = v;
  return j.dump(2) + "\n";
}

// The first free prefs.json.corrupt-N. With keepOriginal the file stays
// where it is and the aside is a second name of it (or a copy); otherwise
// it is moved. Returns the aside's path, empty when it could not be made.
std::string PreferenceStore::SetAside(const std::string& path, bool keepOriginal) const {
  // Numbers already taken are skipped, so earlier asides are not overwritten.
  for (int n = 1; n < 100000; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    if (::access(aside.c_str(), F_OK) == 0) continue;
    if (!keepOriginal) return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : "";
    // A hard link needs no copying, and it still names the old contents after Save renames a new
    // file over path.
    if (::link(path.c_str(), aside.c_str()) == 0) return aside;
    if (errno == EEXIST) continue;
    // Linking failed for another reason, for example a file system without hard links, so the
    // bytes are copied.
    std::ifstream in(path, std::ios::binary);
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    out.flush();
    return out && in ? aside : "";
  }
  return "";
}

void PreferenceStore::RemoveStaleTempFiles() const {
  DIR* d = ::opendir(directory_.c_str());
  if (!d) return;
  const std::string prefix = std::string(kFileName) + kTempInfix;
  while (const dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    char* end = nullptr;
    // Names look like prefs.json.tmp-812-3, where 812 is the process that wrote the file and 3 its
    // save number; this reads the 812.
    long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    // kill gives 0 and negative ids a meaning for process groups, so they must not get that far.
    // This process's own files are skipped because another store in it may be writing one.
    if (pid <= 0 || !end || *end != '-' || pid == static_cast<long>(::getpid())) continue;
    // Only a process that no longer exists leaves its temp file for good.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::string path = directory_ + "/" + name;
    if (::unlink(path.c_str()) == 0) Log::Info("preference store: removed " + path + " left by a process that ended");
  }
  ::closedir(d);
}

// Returns true only when nothing was lost: a clean file, no file yet, or a store without a
// directory. After false the store is still usable, with the good keys or empty.
bool PreferenceStore::Load() {
  values_.clear();
  dirty_ = false;
  savesDisabled_ = false;
  if (directory_.empty()) return true;
  RemoveStaleTempFiles();
  std::string path = FilePath();
  std::string text, why;
  switch (ReadStoreFile(path, text, why)) {
    case ReadResult::Missing:
      return true;  // first run
    case ReadResult::Unreadable:
      // The file may be perfectly good, for instance when only its permissions are wrong, so a
      // later save must not replace it with defaults.
      savesDisabled_ = true;
      Log::Error("preference store " + path + " cannot be read (" + why +
                 "); it is left as it is, this run starts from defaults and saves nothing");
      return false;
    case ReadResult::TooLarge:
      why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
      break;
    case ReadResult::Read: {
      std::vector<std::string> bad;
      // Text that is not a JSON object leaves the switch and is handled as corrupt below.
      if (!ParseKeepingGoodKeys(text, values_, bad, why)) break;
      if (bad.empty()) return true;
      std::string list;
      for (const std::string& b : bad) list += (list.empty() ? "" : ", ") + b;
      // The original also keeps its own name until Save replaces it, so a crash in between does
      // not leave the player without a file.
      std::string aside = SetAside(path, true);
      Log::Warning("preference store " + path + ": " + list + "; " +
                   (bad.size() == 1 ? "that key is" : "those keys are") + " read as missing, the other keys are kept" +
                   (aside.empty() ? " (the original could not be kept aside)" : "; the original is kept as " + aside));
      // The file still holds the bad keys, so the store differs from it even though no setter ran.
      dirty_ = true;
      if (!aside.empty()) Save();
      return false;
    }
  }
  values_.clear();
  // Moved rather than linked: nothing in it was usable, and the next Save can then create a fresh
  // file under the normal name.
  std::string aside = SetAside(path, false);
  if (!aside.empty()) {
    Log::Warning("preference store " + path + " is corrupt (" + why + "); kept it as " + aside +
                 " and started from defaults");
  } else {
    // It stays in place: never write over what could not be kept aside.
    savesDisabled_ = true;
    Log::Warning("preference store " + path + " is corrupt (" + why + ") and could not be moved aside; started from " +
                 "defaults and saves nothing");
  }
  return false;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  auto [it, added] = values_.try_emplace(key, value);
  // Writing the value a key already has does not dirty the store, so setting it every frame causes
  // no disk writes.
  if (added || it->second != value) dirty_ = true;
  it->second = value;
  if (Trace::Enabled()) Trace::Begin("pref").Str("key", key).Int("value", value).End();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool PreferenceStore::Save() {
  // Counts calls, including those that fail or have no directory to write to.
  ++saves_;
  // Cleared before the outcome is known, so a failing disk is not tried again every frame.
  dirty_ = false;
  if (Trace::Enabled()) Trace::Begin("pref").Str("op", "save").End();
  if (directory_.empty()) return true;
  if (savesDisabled_) return false;  // reported once, at load
  std::string path = FilePath();
  std::string data = Serialize(values_);
  // Load refuses files above this limit, so a larger one would be set aside as corrupt on the next
  // start.
  if (data.size() > kMaxFileBytes) {
    Log::Error("cannot save preferences to " + path + ": the store would be " + std::to_string(data.size()) +
               " bytes, more than " + std::to_string(kMaxFileBytes) + " (the previous file is kept)");
    return false;
  }
  if (!MakeDirectories(directory_)) {
    Log::Error("cannot save preferences: cannot create " + directory_ + ": " + std::strerror(errno));
    return false;
  }
  // The temp file sits beside the real one because rename cannot cross file systems.
  // RemoveStaleTempFiles relies on this form of the name to find the process id.
  std::string tmp = path + kTempInfix + std::to_string(::getpid()) + "-" + std::to_string(++g_tempCounter);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot save preferences: cannot create " + tmp + ": " + std::strerror(errno));
    return false;
  }
  // The data must be on disk before the rename; otherwise a power cut could leave the real name
  // pointing at an empty or partial file.
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // close and unlink may change errno before the message is built.
  int savedErrno = errno;
  // close comes first in the expression so that the descriptor is released even when writing
  // failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::Error("cannot save preferences to " + path + ": " + std::strerror(savedErrno) +
               " (the previous file is kept)");
    return false;
  }
  // rename swaps the file in one step, so a reader finds either the complete old contents or the
  // complete new ones.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    savedErrno = errno;
    ::unlink(tmp.c_str());
    Log::Error("cannot save preferences to " + path + ": " + std::strerror(savedErrno) +
               " (the previous file is kept)");
    return false;
  }
  // Flush the directory entry so the rename itself survives a power cut.
  int dfd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failure here is ignored: the new file is already in place, and only its survival of a power
  // cut is less certain.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
