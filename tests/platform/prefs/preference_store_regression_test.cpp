// Store texts found by fuzzing the preference reader.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/prefs/preference_store.h"

namespace {

TEST(PreferenceStoreRegression, ValuesOutsideTheIntRangeAreRefusedNotWrapped) {
  // 2^64 - 1 used to wrap to -1 on its way through a signed 64-bit read and
  // was then accepted as a valid store.
  for (const char* text :
       {"{\"level\": 18446744073709551615}", "{\"level\": 9223372036854775808}", "{\"level\": 2147483648}",
        "{\"level\": -2147483649}", "{\"level\": -9223372036854775808}"}) {
    std::map<std::string, int> out;
    std::string error;
    EXPECT_FALSE(engine::PreferenceStore::Parse(text, out, error)) << text;
    EXPECT_NE(error.find("out of range"), std::string::npos) << text << " → " << error;
    EXPECT_TRUE(out.empty());
  }
}

TEST(PreferenceStoreRegression, IntLimitsSurviveASaveAndARead) {
  std::map<std::string, int> out;
  std::string error;
  ASSERT_TRUE(engine::PreferenceStore::Parse("{\"lo\": -2147483648, \"hi\": 2147483647}", out, error)) << error;
  std::map<std::string, int> again;
  ASSERT_TRUE(engine::PreferenceStore::Parse(engine::PreferenceStore::Serialize(out), again, error)) << error;
  EXPECT_EQ(again, (std::map<std::string, int>{{"lo", -2147483648}, {"hi", 2147483647}}));
}

}  // namespace
