// Simulator settings from the build and the environment, and the SDK key
// source: values, precedence, and reports that never show a credential.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/scene_io/build_settings.h"
#include "platform/scene_io/value.h"
#include "platform/sdk/ad_simulator_settings.h"
#include "platform/sdk/sdk_key.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::AdSimulatorSettings;
using engine::BuildSettings;
using engine::SdkKeySource;
using engine::Value;

// Checks how the ad simulator's settings and the ads SDK key are resolved from a list string, the
// build settings, environment variables and a key file. The fixture's tests place their inputs in
// process-wide state, then read them back through FromBuildAndEnvironment or AdsSdkKey; TearDown
// clears that state so it does not reach the next test. ApplyList hands its problems back as text,
// while the other paths are checked through the fixture's Problems().
const std::string kKey(86, 'k');

// Restores the environment and the build settings a test changed.
class SdkSettingsTest : public test::EngineFixture {
 protected:
  void TearDown() override {
    ::unsetenv(AdSimulatorSettings::kEnvironmentVariable);
    ::unsetenv(SdkKeySource::kEnvironmentVariable);
    BuildSettings::Set(Value::MakeObject());
    EngineFixture::TearDown();
  }
  // A fresh directory, removed after the test.
  std::string NewDir() { return dirs_.emplace_back(std::make_unique<test::TempDir>("volant-sdk"))->path(); }
  // The directories live as long as the fixture object, so a key file stays readable for the whole
  // test body.
  std::vector<std::unique_ptr<test::TempDir>> dirs_;
};

TEST_F(SdkSettingsTest, ListSetsEveryKnobAndReportsEachBadItem) {
  AdSimulatorSettings s;
  // The list mixes commas and semicolons and has a blank after the first comma; an empty result
  // means no item was refused.
  EXPECT_EQ(
      s.ApplyList("fillRate=0.25, interstitialLoadFailures=7;rewardedLoadFailures=2,displayFailures=1,"
                  "throwingShows=3,reward=afterClose,initLatency=0,loadLatency=1.5,adDuration=2,autoClose=-1,seed=9"),
      "");
  EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
  EXPECT_EQ(s.interstitialLoadFailures, 7);
  EXPECT_EQ(s.rewardedLoadFailures, 2);
  EXPECT_EQ(s.displayFailures, 1);
  EXPECT_EQ(s.throwingShows, 3);
  EXPECT_EQ(s.reward, engine::RewardTiming::AfterClose);
  EXPECT_DOUBLE_EQ(s.initLatency, 0);
  EXPECT_DOUBLE_EQ(s.loadLatency, 1.5);
  EXPECT_DOUBLE_EQ(s.adDuration, 2);
  EXPECT_DOUBLE_EQ(s.autoClose, -1);
  EXPECT_EQ(s.seed, 9u);

  AdSimulatorSettings bad;
  // Six items fail in different ways: a rate above 1, a negative count, an unknown word, an
  // unknown key, text in place of a number, and an item without '='. All six must be named in the
  // one returned string, so parsing cannot stop at the first bad item.
  std::string problems =
      bad.ApplyList("fillRate=2,interstitialLoadFailures=-1,reward=later,colour=red,loadLatency=x,junk");
  for (const char* item :
       {"fillRate=2", "interstitialLoadFailures=-1", "reward=later", "unknown key 'colour'", "loadLatency=x", "'junk'"})
    EXPECT_NE(problems.find(item), std::string::npos) << item << " in\n" << problems;
  // Bad items leave the defaults.
  EXPECT_DOUBLE_EQ(bad.fillRate, 1.0);
  EXPECT_EQ(bad.interstitialLoadFailures, 0);
  EXPECT_EQ(bad.reward, engine::RewardTiming::BeforeClose);
}

TEST_F(SdkSettingsTest, EnvironmentOverridesTheBuildSettings) {
  BuildSettings::Set(Value::MakeObject(
      {{AdSimulatorSettings::kBuildKey,
        Value::MakeObject(
            {{"fillRate", Value(0.5)}, {"interstitialLoadFailures", Value(3)}, {"reward", Value("afterClose")}})}}));
  ::setenv(AdSimulatorSettings::kEnvironmentVariable, "interstitialLoadFailures=7", 1);
  // The environment is laid over the build values key by key: interstitialLoadFailures goes from 3
  // to 7, while fillRate and reward, which the variable does not name, keep their build values.
  AdSimulatorSettings s = AdSimulatorSettings::FromBuildAndEnvironment();
  EXPECT_DOUBLE_EQ(s.fillRate, 0.5);
  EXPECT_EQ(s.interstitialLoadFailures, 7);
  EXPECT_EQ(s.reward, engine::RewardTiming::AfterClose);
  EXPECT_TRUE(Problems().empty());

  ::setenv(AdSimulatorSettings::kEnvironmentVariable, "fillRate=lots", 1);
  AdSimulatorSettings::FromBuildAndEnvironment();
  ASSERT_EQ(Problems().size(), 1u);
  EXPECT_NE(Problems()[0].find("VOLANT_ADS_SIM"), std::string::npos);
}

TEST_F(SdkSettingsTest, KeyComesFromTheEnvironmentFirstThenFromTheNamedFile) {
  EXPECT_EQ(SdkKeySource::AdsSdkKey(), "");

  std::string file = NewDir() + "/ads.key";
  // The blanks around the key and the extra line show that only the first line counts, and that it
  // is trimmed.
  std::ofstream(file) << "  " << kKey << "  \nsecond line ignored\n";
  BuildSettings::Set(Value::MakeObject({{SdkKeySource::kFileSetting, Value(file)}}));
  EXPECT_EQ(SdkKeySource::AdsSdkKey(), kKey);

  ::setenv(SdkKeySource::kEnvironmentVariable, "from-environment", 1);
  // This value is 16 characters long and still comes back unchanged, so the length rule of
  // LooksValid is not applied to it here.
  EXPECT_EQ(SdkKeySource::AdsSdkKey(), "from-environment");
  EXPECT_FALSE(Logged(kKey));
}

TEST_F(SdkSettingsTest, UnreadableKeyFileIsReportedByPathOnly) {
  std::string missing = NewDir() + "/missing.key";
  BuildSettings::Set(Value::MakeObject({{SdkKeySource::kFileSetting, Value(missing)}}));
  EXPECT_EQ(SdkKeySource::AdsSdkKey(), "");
  ASSERT_EQ(Problems().size(), 1u);
  EXPECT_NE(Problems()[0].find(missing), std::string::npos);
}

TEST_F(SdkSettingsTest, HomeRelativeKeyFile) {
  std::string home = NewDir();
  std::ofstream(home + "/ads.key") << kKey << "\n";
  const char* oldHome = std::getenv("HOME");
  // Copied before setenv, because changing the variable can invalidate the pointer getenv
  // returned.
  std::string saved = oldHome ? oldHome : "";
  ::setenv("HOME", home.c_str(), 1);
  // Starts false so the check below proves that ReadKeyFile set it.
  bool readable = false;
  EXPECT_EQ(SdkKeySource::ReadKeyFile("~/ads.key", readable), kKey);
  EXPECT_TRUE(readable);
  ::setenv("HOME", saved.c_str(), 1);
}

TEST(SdkKeyShape, EightySixLettersDigitsOrHyphens) {
  // 43 + 42 + 1 = 86 characters, using all three allowed kinds. The refusals are one too short,
  // one too long, one of the right length with an underscore, and an empty one.
  EXPECT_TRUE(SdkKeySource::LooksValid(std::string(43, 'a') + std::string(42, '7') + "-"));
  EXPECT_FALSE(SdkKeySource::LooksValid(std::string(85, 'a')));
  EXPECT_FALSE(SdkKeySource::LooksValid(std::string(87, 'a')));
  EXPECT_FALSE(SdkKeySource::LooksValid(std::string(85, 'a') + "_"));
  EXPECT_FALSE(SdkKeySource::LooksValid(""));
}

}  // namespace
