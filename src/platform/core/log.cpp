/*
 * Filters log lines by level, prints them to stderr and hands them to the registered sinks. All
 * calls share one LogState, and the level functions go through Write.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
  bool debug = false;
  bool toStderr = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& State() {
  // Built on first use, so logging also works while other static objects are being constructed.
  static LogState s;
  return s;
}
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Debug && !s.debug) return;
  // The length is passed because a string_view need not end in a null.
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
  // Sinks run in the order they were added. A sink must not add or remove sinks, as that changes
  // the vector being walked.
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::Debug(std::string_view t) {
  Write(LogLevel::Debug, t);
}
void Log::Info(std::string_view t) {
  Write(LogLevel::Info, t);
}
void Log::Warning(std::string_view t) {
  Write(LogLevel::Warning, t);
}
void Log::Error(std::string_view t) {
  Write(LogLevel::Error, t);
}
void Log::SetDebugEnabled(bool on) {
  State().debug = on;
}
bool Log::DebugEnabled() {
  return State().debug;
}
void Log::SetStderrEnabled(bool on) {
  State().toStderr = on;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids are not reused, so removing an old id again does nothing.
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& v = State().sinks;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->first == id) {
      v.erase(it);
      return;
    }
  }
}

}  // namespace engine
