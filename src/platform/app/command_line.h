// The volant command line. This is a contract that tests, tools and bug
// replays rely on: keep it stable and keep `--help` in step with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunOptions {
  bool headless = false;
  int fps = 60;
  std::optional<double> seconds;
  std::optional<std::int64_t> frames;
  std::string scene;  // build index or name; empty: scene 0
  std::string prefsDir;
  std::string scriptFile;
  std::string traceFile;
  std::string dumpFile;
  std::uint64_t seed = 20261222;
  std::string assetsDir;
  std::string screenshotFile;
  // Screen size in pixels (--window WxH); 0: the stored setting, else 1280x720.
  int windowWidth = 0;
  int windowHeight = 0;
  std::string inputMode;  // "mobile" or "desktop"; empty: see the runner
  bool debugLog = false;
  bool help = false;
  // The game plays itself (menu clicks and flight through the player's inputs).
  bool autopilot = false;
  // Random-play soak run with this seed.
  std::optional<std::uint64_t> monkeySeed;
  // Options added by later layers (e.g. --autopilot) land here as name → value.
  std::vector<std::pair<std::string, std::string>> extra;
};

// The longest --seconds (about 31 years of play).
constexpr double kMaxSeconds = 1e9;

// Parses argv. On failure returns false with a message naming the option.
bool ParseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error);
// Checks up front that every output file of the run (--dump, --trace,
// --screenshot, --monkey-script) can be created: its folder exists and is
// writable and the file is not a folder. False with a message naming the
// option and the file.
bool CheckOutputFiles(const RunOptions& options, std::string& error);
const char* HelpText();

}  // namespace engine
