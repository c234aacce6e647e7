/*
 * Finds the ads SDK key in the environment or in a configured file, and checks the form of a key.
 * The environment wins, so the build setting is not consulted when the variable has a value.
 */
#include "platform/sdk/sdk_key.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/core/log.h"
#include "platform/scene_io/build_settings.h"

namespace engine {

namespace {
// The cast matters because isspace is undefined for negative char values. All-blank text gives an
// empty string.
std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}
}  // namespace

// `readable` tells a file that cannot be opened from one with a blank first line, as both return
// an empty string.
std::string SdkKeySource::ReadKeyFile(const std::string& path, bool& readable) {
  std::string resolved = path;
  // File streams do not expand "~". With HOME=/home/u, "~/k.txt" becomes "/home/u/k.txt";
  // substr(1) keeps the slash.
  if (resolved.rfind("~/", 0) == 0) {
    const char* home = std::getenv("HOME");
    resolved = std::string(home ? home : "") + resolved.substr(1);
  }
  std::ifstream in(resolved);
  readable = static_cast<bool>(in);
  if (!readable) return {};
  std::string line;
  std::getline(in, line);
  return Trimmed(line);
}

std::string SdkKeySource::AdsSdkKey() {
  if (const char* env = std::getenv(kEnvironmentVariable); env && *env) return Trimmed(env);
  std::string file = BuildSettings::GetString(kFileSetting);
  if (file.empty()) return {};
  bool readable = false;
  std::string key = ReadKeyFile(file, readable);
  if (!readable) Log::Warning(std::string("ads SDK key file named by ") + kFileSetting + " cannot be read: " + file);
  return key;
}

bool SdkKeySource::LooksValid(const std::string& key) {
  if (key.size() != 86) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

}  // namespace engine
