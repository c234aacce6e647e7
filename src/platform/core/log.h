// Log: the engine's log with four levels. Info, warning and error lines go to
// stderr and to the trace; debug lines are off unless enabled (they exist for
// noisy per-step diagnostics that would otherwise drown the log).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void SetDebugEnabled(bool on);
  static bool DebugEnabled();
  // Lines are also written to stderr unless muted (tests mute to keep output clean).
  static void SetStderrEnabled(bool on);

  // A sink sees every line that passes the level filter (trace, tests).
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

const char* ToString(LogLevel level);

}  // namespace engine
