// TempDir: a fresh directory for one test under the system's temporary
// directory ($TMPDIR or /tmp), removed with everything in it when the TempDir
// goes. When it cannot be made the constructor throws, so the test fails at
// once instead of writing beside the build.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace test {

class TempDir {
 public:
  // `prefix` names the directory: "<tmp>/<prefix>-XXXXXX", or
  // "<base>/<prefix>-XXXXXX" when a base directory is given.
  explicit TempDir(const std::string& prefix = "volant-test", std::filesystem::path base = {}) {
    std::error_code ec;
    if (base.empty()) base = std::filesystem::temp_directory_path(ec);
    if (ec || base.empty()) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary directory like " + pattern);
    path_ = name.data();
  }
  ~TempDir() {
    std::error_code ec;
    if (!kept_) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The moved-from TempDir no longer owns the directory.
  TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)), kept_(other.kept_) { other.kept_ = true; }
  TempDir& operator=(TempDir&&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside the directory.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Leaves the directory in place (to look at a failed run's files).
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

}  // namespace test
