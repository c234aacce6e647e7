// Malformed JSON found by fuzzing the scene, script and preference readers.
// Each must be refused with a message naming the file, line and column.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene_io/json.h"

namespace {

struct BadJson {
  const char* text;
  const char* position;  // "source:line:column" of the last character read
  const char* problem;   // part of the description
};

TEST(JsonRegression, MalformedTextIsRefusedWithFileLineAndColumn) {
  const BadJson cases[] = {
      // A number beyond the range of a double escaped as an exception the
      // reader did not catch, ending the process.
      {"{\"a\": 1e999}", "f.json:1:11:", "number overflow"},
      {"{\"objects\": [\n  {\"position\": [0.1e9995, 0, 0]}]}", "f.json:2:24:", "number overflow"},
      {"[-1e400]", "f.json:1:7:", "number overflow"},
      {"{\"a\": 1", "f.json:1:8:", "unexpected end of input"},
      {"", "f.json:1:1:", "unexpected end of input"},
      {"{\"a\": \"\\ud800\"}", "f.json:1:14:", "surrogate"},
      {"{} x", "f.json:1:4:", "expected end of input"},
  };
  for (const BadJson& c : cases) {
    engine::Value v;
    std::string error;
    EXPECT_FALSE(engine::ParseJson(c.text, "f.json", v, error)) << c.text;
    EXPECT_EQ(error.rfind(c.position, 0), 0u) << c.text << " → " << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " → " << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
  }
}

TEST(JsonRegression, LargestFiniteNumbersStillParse) {
  engine::Value v;
  std::string error;
  ASSERT_TRUE(engine::ParseJson("[1.7976931348623157e308, -1e-400, 18446744073709551615]", "f.json", v, error))
      << error;
  EXPECT_EQ(v.Items()[0].AsNumber(), 1.7976931348623157e308);
  EXPECT_EQ(v.Items()[1].AsNumber(), 0.0);
  // Used to wrap to the integer -1.
  EXPECT_EQ(v.Items()[2].AsNumber(), 18446744073709551615.0);
  EXPECT_FALSE(v.Items()[2].IsInteger());
}

}  // namespace
