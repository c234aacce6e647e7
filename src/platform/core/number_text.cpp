/*
 * Turns whole pieces of text into numbers and tells whether a double can be stored as a float;
 * both parsers write `out` only on success, so a refusal leaves the caller's value as it was.
 */
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/float_chars.h"

namespace engine::numbers {

bool ParseDouble(std::string_view text, double& out) {
  double v = 0;
  // The browser build's library has no floating-point from_chars.
  if (text.empty() || !FloatFromChars(text, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseInteger(std::string_view text, std::int64_t& out) {
  std::int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops without an error at the first character it cannot use: "12abc" gives 12, with
  // r.ptr at the "a".
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool FitsFloat(double value) {
  return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string FloatProblem(double value) {
  if (FitsFloat(value)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%g is beyond the float range", value);
  return text;
}

}  // namespace engine::numbers
