// SdkKeySource: where the ad-mediation SDK key comes from. The key is a
// credential issued for the app: it never lives in the repository, in a
// scene or in the build list, and it is never logged, traced or shown.
//
// Look-up order:
//   1. the environment variable VOLANT_ADS_SDK_KEY;
//   2. the file named by the build setting "adsSdkKeyFile" (a path outside
//      the repository; a leading "~/" is the user's home), first line, with
//      surrounding white space removed.
// An unreadable key file is reported by its path (never its content); no key
// at all is not an error here: the simulator runs without one and says so.
#pragma once

#include <string>

namespace engine {

class SdkKeySource {
 public:
  static constexpr const char* kEnvironmentVariable = "VOLANT_ADS_SDK_KEY";
  static constexpr const char* kFileSetting = "adsSdkKeyFile";

  // The key, or an empty string when none is configured.
  static std::string AdsSdkKey();
  // Reads the first line of `path` (trimmed); empty when unreadable.
  static std::string ReadKeyFile(const std::string& path, bool& readable);
  // A well-formed key: 86 letters, digits or hyphens.
  static bool LooksValid(const std::string& key);
};

}  // namespace engine
