/*
 * Builds each trace line as one JSON object in a single shared buffer and writes it to the open
 * file or stdout. Begin clears the buffer and writes the common fields, the Line methods append to
 * it, and End closes the object and writes it out. A Line holds only an on/off flag, not its text,
 * so one line must be ended before the next begins.
 */
#include "platform/core/trace.h"

#include <charconv>
#include <cmath>

#include "platform/core/float_chars.h"
#include "platform/core/time.h"

namespace engine {

namespace {
struct TraceState {
  std::FILE* file = nullptr;
  bool ownsFile = false;
  const Time* clock = nullptr;
  std::string buffer;
  int depth = 0;  // lines under construction (a line is never nested in practice)
};
TraceState& State() {
  // Constructed on first use, so tracing does not depend on the initialisation order of other
  // globals.
  static TraceState s;
  return s;
}
}  // namespace

bool Trace::Open(const std::string& path) {
  // An earlier trace is closed even if the new one then fails to open; after a failure the file is
  // null and tracing stays off.
  Close();
  TraceState& s = State();
  if (path == "-") {
    s.file = stdout;
    s.ownsFile = false;
  } else {
    s.file = std::fopen(path.c_str(), "w");
    s.ownsFile = true;
    if (!s.file) return false;
  }
  s.buffer.reserve(512);
  return true;
}

void Trace::Close() {
  TraceState& s = State();
  if (s.file) {
    std::fflush(s.file);
    // stdout is only flushed, since the rest of the process may still write to it.
    if (s.ownsFile) std::fclose(s.file);
  }
  s.file = nullptr;
}

bool Trace::Enabled() {
  return State().file != nullptr;
}
void Trace::SetClock(const Time* time) {
  // Only the pointer is kept, so the clock must outlive its use here or be replaced first; with
  // null, lines are stamped with zeros.
  State().clock = time;
}

void Trace::AppendEscaped(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void Trace::AppendNumber(std::string& out, double value) {
  // JSON has no literal for NaN or infinity, so both are written as null.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buf[32];
  // Shortest representation that round-trips: traces are compared bit for bit.
  out.append(buf, FloatToChars(buf, buf + sizeof buf, value));
}

// Kept apart from the double overload because widening 0.02f first would print the digits of
// 0.019999999552965164.
void Trace::AppendNumber(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buf[32];
  out.append(buf, FloatToChars(buf, buf + sizeof buf, value));
}

Trace::Line& Trace::Line::Num(std::string_view key, float value) {
  if (!on_) return *this;
  auto& b = State().buffer;
  b.push_back(',');
  AppendEscaped(b, key);
  b.push_back(':');
  AppendNumber(b, value);
  return *this;
}

Trace::Line Trace::Begin(std::string_view kind) {
  TraceState& s = State();
  if (!s.file) return Line(false);
  s.buffer.clear();
  // The object is left open here. As "f" is always the first field, each later field can start
  // with a comma without checking whether it is first.
  s.buffer += "{\"f\":";
  std::int64_t frame = s.clock ? s.clock->FrameCount() : 0;
  // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, frame);
  s.buffer.append(buf, r.ptr);
  s.buffer += ",\"rt\":";
  AppendNumber(s.buffer, s.clock ? s.clock->RealTime() : 0.0);
  s.buffer += ",\"gt\":";
  AppendNumber(s.buffer, s.clock ? s.clock->GameTime() : 0.0);
  s.buffer += ",\"k\":";
  AppendEscaped(s.buffer, kind);
  return Line(true);
}

Trace::Line& Trace::Line::Str(std::string_view key, std::string_view value) {
  if (!on_) return *this;
  auto& b = State().buffer;
  b.push_back(',');
  AppendEscaped(b, key);
  b.push_back(':');
  AppendEscaped(b, value);
  return *this;
}

Trace::Line& Trace::Line::Int(std::string_view key, std::int64_t value) {
  if (!on_) return *this;
  auto& b = State().buffer;
  b.push_back(',');
  AppendEscaped(b, key);
  b.push_back(':');
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  b.append(buf, r.ptr);
  return *this;
}

Trace::Line& Trace::Line::Num(std::string_view key, double value) {
  if (!on_) return *this;
  auto& b = State().buffer;
  b.push_back(',');
  AppendEscaped(b, key);
  b.push_back(':');
  AppendNumber(b, value);
  return *this;
}

Trace::Line& Trace::Line::Bool(std::string_view key, bool value) {
  if (!on_) return *this;
  auto& b = State().buffer;
  b.push_back(',');
  AppendEscaped(b, key);
  b += value ? ":true" : ":false";
  return *this;
}

Trace::Line& Trace::Line::Raw(std::string_view key, std::string_view json) {
  if (!on_) return *this;
  auto& b = State().buffer;
  b.push_back(',');
  AppendEscaped(b, key);
  b.push_back(':');
  // Copied without escaping or checking, so malformed text here would make the whole line invalid
  // JSON.
  b += json;
  return *this;
}

void Trace::Line::End() {
  if (!on_) return;
  TraceState& s = State();
  s.buffer += "}\n";
  // The file is tested again because the trace may have been closed since Begin, and the line's
  // flag would still be on.
  if (s.file) std::fwrite(s.buffer.data(), 1, s.buffer.size(), s.file);
}

void Trace::Number(std::string_view kind, float value) {
  // A scale change to 0.5 gives a line ending in "k":"timescale","value":0.5}.
  Begin(kind).Num("value", value).End();
}

}  // namespace engine
