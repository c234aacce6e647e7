// The services in the real game: analytics level start, reminders on loss of
// focus, ad loads retried with back-off, all read from the trace and the
// per-user data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/volant_run.h"
#include "platform/scene_io/json.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

// Sets an environment variable for the runs of one test (children inherit it).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~ScopedEnv() { ::unsetenv(name_); }

 private:
  const char* name_;
};

std::vector<const engine::Value*> SdkCalls(const RunResult& r, const std::string& op) {
  return r.Lines("sdk", "op", op);
}

std::string Args(const engine::Value* line) {
  return line->Find("args")->ToJson();
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ServicesE2E, StartingALevelSendsTheLevelStartProgressionEvent) {
  VolantRun run;  // kept alive: its directory holds the data files read below
  RunResult r = run.Pref("level", 3).Step(0.5, R"("call": "GameManager.StartGame")").Seconds(1).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto sent = SdkCalls(r, "SendProgressionEvent");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Args(sent[0]), R"(["start","003"])");
  // The simulator's record in the per-user data directory.
  std::string recorded = Slurp(r.prefsDir + "/analytics_events.jsonl");
  EXPECT_NE(recorded.find(R"("event":"progression","status":"start","progression01":"003")"), std::string::npos)
      << recorded;
}

TEST(ServicesE2E, LosingFocusTwiceSchedulesTwoNotifications) {
  VolantRun run;
  RunResult r = run.Step(0.5, R"("focus": false)").Step(1.0, R"("focus": false)").Seconds(1.5).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto scheduled = r.Lines("sdk", "op", "Schedule");
  ASSERT_EQ(scheduled.size(), 2u);
  for (const auto* s : scheduled) {
    const engine::Value& n = s->Find("args")->Items().at(0);
    EXPECT_EQ(n.Find("title")->AsString(), "Volant");
    EXPECT_EQ(n.Find("text")->AsString(), "Come Fly in the air get relaxed.");
    EXPECT_EQ(n.Find("delaySeconds")->AsNumber(), 18000);
    EXPECT_EQ(n.Find("smallIcon")->AsString(), "icon");
  }
  engine::Value file;
  std::string err;
  ASSERT_TRUE(engine::ReadJsonFile(r.prefsDir + "/notifications.json", file, err)) << err;
  EXPECT_EQ(file.Find("pending")->Size(), 2u);
}

TEST(ServicesE2E, FailingAdLoadsAreRetriedWithBackoffDelaysOnGameTime) {
  ScopedEnv sim("VOLANT_ADS_SIM", "interstitialLoadFailures=7");
  RunResult r = VolantRun().Seconds(200).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto failures = r.Lines("sdk", "event", "OnInterstitialLoadFailedEvent");
  auto loads = SdkCalls(r, "LoadInterstitial");
  ASSERT_EQ(failures.size(), 7u);
  ASSERT_EQ(loads.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < 7; ++i) {
    double delay = loads[i + 1]->Find("gt")->AsNumber() - failures[i]->Find("gt")->AsNumber();
    EXPECT_NEAR(delay, expected[i], 1.5 / 60) << "retry " << i + 1;
  }
  EXPECT_EQ(r.Lines("sdk", "event", "OnInterstitialLoadedEvent").size(), 1u);
  // The rewarded ad was not configured to fail: loaded once, never retried.
  EXPECT_EQ(SdkCalls(r, "LoadRewardedAd").size(), 1u);
  // No key in this environment: said once, and the trace only ever shows "***".
  int noKey = 0;
  for (const auto* l : r.Lines("log"))
    noKey += l->Find("text")->AsString().find("no SDK key is set") != std::string::npos;
  EXPECT_EQ(noKey, 1);
  auto key = SdkCalls(r, "SetSdkKey");
  ASSERT_EQ(key.size(), 1u);
  EXPECT_EQ(Args(key[0]), R"(["***"])");
}

TEST(ServicesE2E, TheKeyFromTheEnvironmentNeverReachesTraceLogOrDump) {
  const std::string key = std::string(80, 'x') + "-ZQ9KW";
  ScopedEnv env("VOLANT_ADS_SDK_KEY", key.c_str());
  RunResult r = VolantRun().Seconds(1).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.stderrText.find("ZQ9KW"), std::string::npos);
  for (const auto& line : r.trace) EXPECT_EQ(line.ToJson().find("ZQ9KW"), std::string::npos);
  EXPECT_EQ(r.dump.ToJson().find("ZQ9KW"), std::string::npos);
  const engine::Value* shown = r.Field("Services", "AdsManger", "SdkKey");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->AsString(), "***");
  EXPECT_EQ(r.Lines("sdk", "event", "OnSdkInitializedEvent").size(), 1u);
}

}  // namespace
