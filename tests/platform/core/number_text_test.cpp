// The one reading of numbers from outside: whole text, finite, in range.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

namespace {

namespace numbers = engine::numbers;

// The refused texts include forms that strtod would take: leading space, a plus sign, hex, inf and
// nan. 1e400 is refused because it is too large for a double.
TEST(NumberTextTest, DoublesAreReadWholeAndFinite) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12", true, 12},       {"-3.5", true, -3.5}, {"1e3", true, 1000}, {"0", true, 0},
      {"1e300", true, 1e300}, {"", false, 0},       {" 12", false, 0},   {"12 ", false, 0},
      {"12abc", false, 0},    {"+1", false, 0},     {"0x10", false, 0},  {"inf", false, 0},
      {"-inf", false, 0},     {"nan", false, 0},    {"1e400", false, 0}, {"-1e400", false, 0},
  };
  for (const Case& c : cases) {
    // -7 is a value no case expects, so even a stray 0 written on a refusal would show.
    double out = -7;
    EXPECT_EQ(numbers::ParseDouble(c.text, out), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(out, c.ok ? c.value : -7) << "'" << c.text << "': nothing written on a refusal";
  }
}

// 4294967297 is 2^32 + 1, which would come back as 1 if it passed through 32 bits.
// 9223372036854775808 is one more than INT64_MAX and must be refused, not wrapped. 1e3 reads as a
// double but is no integer here.
TEST(NumberTextTest, IntegersAreReadWholeAndWithinInt64) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
  } cases[] = {
      {"4294967297", true, 4294967297LL},
      {"-1", true, -1},
      {"9223372036854775807", true, INT64_MAX},
      {"9223372036854775808", false, 0},
      {"1e3", false, 0},
      {"60.5", false, 0},
      {"", false, 0},
      {"0x10", false, 0},
      {"5 ", false, 0},
  };
  for (const Case& c : cases) {
    std::int64_t out = -7;
    EXPECT_EQ(numbers::ParseInteger(c.text, out), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(out, c.ok ? c.value : -7) << "'" << c.text << "'";
  }
}

// FLT_MAX is about 3.4028e38, so 3.5e38 lies just beyond it, and 1.0 / 0.0 gives infinity.
TEST(NumberTextTest, OnlyNumbersAFloatCanHoldFitAFloat) {
  EXPECT_TRUE(numbers::FitsFloat(FLT_MAX));
  EXPECT_TRUE(numbers::FitsFloat(-FLT_MAX));
  EXPECT_TRUE(numbers::FitsFloat(0));
  EXPECT_FALSE(numbers::FitsFloat(3.5e38));
  EXPECT_FALSE(numbers::FitsFloat(-1e300));
  EXPECT_FALSE(numbers::FitsFloat(1.0 / 0.0));
  EXPECT_EQ(numbers::FloatProblem(1.0), "");
  EXPECT_EQ(numbers::FloatProblem(1e300), "1e+300 is beyond the float range");
}

}  // namespace
