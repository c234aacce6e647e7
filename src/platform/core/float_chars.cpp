/*
 * Turns numbers into the shortest text that reads back to the same value, and parses a text only
 * if it is one number to its last character. The portable functions try growing digit counts with
 * snprintf and strtod. Under Emscripten the general functions forward to them; elsewhere they call
 * std::to_chars and std::from_chars.
 */
#include "platform/core/float_chars.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

template <typename T>
char* ShortestText(char* first, char* last, T value, int maxDigits) {
  char buf[40];
  int n = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    // The cast to T lets a float stop early: 0.1f ends at one digit, since "0.1" read as a double
    // and rounded to float is 0.1f again.
    if (static_cast<T>(std::strtod(buf, nullptr)) == value) break;
  }
  // Text longer than the room given is cut off, and no terminating null is written.
  std::size_t size = std::min(static_cast<std::size_t>(std::max(n, 0)), static_cast<std::size_t>(last - first));
  std::copy(buf, buf + size, first);
  return first + size;
}

}  // namespace

char* PortableFloatToChars(char* first, char* last, double value) {
  return ShortestText(first, last, value, 17);
}
char* PortableFloatToChars(char* first, char* last, float value) {
  return ShortestText(first, last, value, 9);
}

bool PortableFloatFromChars(std::string_view text, double& out) {
  // strtod also takes what from_chars refuses: leading blanks, "+", hex.
  if (text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t' || text[0] == '\n') return false;
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  // strtod needs a terminating null, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // ERANGE is also set for results too small, so only an infinite one is refused.
  if (errno == ERANGE && std::isinf(v)) return false;  // too large, as from_chars says
  out = v;
  return true;
}

#if defined(__EMSCRIPTEN__)
char* FloatToChars(char* first, char* last, double value) {
  return PortableFloatToChars(first, last, value);
}
char* FloatToChars(char* first, char* last, float value) {
  return PortableFloatToChars(first, last, value);
}
bool FloatFromChars(std::string_view text, double& out) {
  return PortableFloatFromChars(text, out);
}
#else
char* FloatToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value).ptr;
}
char* FloatToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value).ptr;
}
bool FloatFromChars(std::string_view text, double& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
#endif

}  // namespace engine
