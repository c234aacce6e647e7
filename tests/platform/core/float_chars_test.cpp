// Number texts: the portable forms (used where the standard library has no
// floating-point to_chars/from_chars) must read back exactly and be as short
// as the standard's, and parse exactly what the standard's parse accepts.
#include "platform/core/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Significant digits of a number text ("0.00125" -> 3, "1.5e+20" -> 2).
int SignificantDigits(const std::string& text) {
  std::string mantissa = text.substr(0, text.find_first_of("eE"));
  std::string digits;
  for (char c : mantissa)
    if (c >= '0' && c <= '9') digits += c;
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  digits = digits.substr(first);
  // Trailing zeros of a whole number written out in full do not count.
  if (mantissa.find('.') == std::string::npos) digits = digits.substr(0, digits.find_last_not_of('0') + 1);
  return static_cast<int>(digits.size());
}

template <typename T>
void ExpectShortestRoundTrip(T value) {
  char portable[40], standard[40];
  std::string p(portable, engine::PortableFloatToChars(portable, portable + sizeof portable, value));
  std::string s(standard, std::to_chars(standard, standard + sizeof standard, value).ptr);
  EXPECT_EQ(static_cast<T>(std::strtod(p.c_str(), nullptr)), value) << p;
  EXPECT_LE(SignificantDigits(p), SignificantDigits(s)) << p << " vs " << s;
}

TEST(FloatCharsTest, PortableTextsReadBackExactlyAndAreAsShortAsTheStandards) {
  for (double v : {0.0, -0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 1e-300, 5e-324, 1e20, 123456789012345678.0,
                   std::numeric_limits<double>::max(), 0.02, 60.0})
    ExpectShortestRoundTrip(v);
  for (float v : {0.0f, 0.1f, 1.0f / 3.0f, 1e-40f, 3.4e38f, 0.02f, 17.25f}) ExpectShortestRoundTrip(v);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  for (int i = 0; i < 2000; ++i) {
    double v = std::ldexp(mantissa(rng), exponent(rng));
    ExpectShortestRoundTrip(v);
    ExpectShortestRoundTrip(static_cast<float>(v));
  }
}

TEST(FloatCharsTest, PortableParseAcceptsWhatTheStandardParseAccepts) {
  for (const char* text : {"0",    "1.5",  "-2", "1e3", "1E-3", ".5", "5.",    "007",    "",    " 1", "+1",
                           "0x10", "1.5x", "1e", "e5",  "--1",  "1 ", "1e999", "-1e999", "nan", "inf"}) {
    double portable = 42, standard = 42;
    bool p = engine::PortableFloatFromChars(text, portable);
    auto r = std::from_chars(text, text + std::strlen(text), standard);
    bool s = r.ec == std::errc() && r.ptr == text + std::strlen(text);
    EXPECT_EQ(p, s) << "'" << text << "'";
    if (p && s && !std::isnan(standard)) {
      EXPECT_EQ(portable, standard) << "'" << text << "'";
    }
  }
}

}  // namespace
