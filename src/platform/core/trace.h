// Trace: the process-wide JSON Lines record of what the game did, for tests,
// bug replays and tools. Every line carries "f" (frame), "rt" (real time, s),
// "gt" (scaled game time, s) and "k" (kind), then the kind's own fields.
//
// When no trace is open every call is a cheap no-op. Lines are built in a
// reused buffer, so tracing allocates nothing per line in steady state.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class Time;

class Trace {
 public:
  // Opens the trace on a file path, or on stdout for "-". False when the file
  // cannot be opened.
  static bool Open(const std::string& path);
  static void Close();
  static bool Enabled();
  // The clock whose frame and times stamp each line (the running engine's).
  static void SetClock(const Time* time);

  // A line under construction. Fields are appended in call order; End() writes it.
  class Line {
   public:
    Line& Str(std::string_view key, std::string_view value);
    Line& Int(std::string_view key, std::int64_t value);
    Line& Num(std::string_view key, double value);
    // Floats are written in their own shortest form (0.02f prints as 0.02).
    Line& Num(std::string_view key, float value);
    Line& Bool(std::string_view key, bool value);
    // Appends a field whose value is already valid JSON text.
    Line& Raw(std::string_view key, std::string_view json);
    void End();

   private:
    friend class Trace;
    explicit Line(bool on) : on_(on) {}
    bool on_;
  };
  static Line Begin(std::string_view kind);

  // Shorthand for a kind whose only field is "value".
  static void Number(std::string_view kind, float value);

  // Appends `text` as a JSON string literal (with quotes) to `out`.
  static void AppendEscaped(std::string& out, std::string_view text);
  static void AppendNumber(std::string& out, double value);
  static void AppendNumber(std::string& out, float value);
};

}  // namespace engine
