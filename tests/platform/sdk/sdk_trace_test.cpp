// Every call into and every event out of an SDK is a "sdk" trace line; the
// ad SDK key shows as "***".
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/trace.h"
#include "platform/scene_io/json.h"
#include "platform/sdk/ad_simulator.h"
#include "platform/sdk/analytics_simulator.h"
#include "platform/sdk/notification_simulator.h"
#include "support/engine_fixture.h"

namespace {

// Checks that calls into three SDK simulators, and the events they raise, reach the trace in order
// and without the ad key. SetUp opens the trace before any simulator exists, the test drives the
// simulators with Step() where an event has to arrive, and Text() closes the file and reads it
// back. SdkLines() then reduces each "sdk" line to one string that can be compared with a list.
class SdkTraceTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's file.
    path_ = "/tmp/volant-sdk-trace-" + std::to_string(::getpid()) + ".jsonl";
    ASSERT_TRUE(engine::Trace::Open(path_));
    engine::Trace::SetClock(&Engine().time());
  }
  void TearDown() override {
    // Closes the trace when a test stopped before it reached Text(), so the file is not still open
    // when it is removed.
    engine::Trace::Close();
    std::remove(path_.c_str());
    EngineFixture::TearDown();
  }
  std::string Text() {
    // Closing first puts anything still buffered into the file. Calls made after Text() are no
    // longer part of the trace.
    engine::Trace::Close();
    std::ifstream in(path_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The "sdk" lines, each reduced to service, op or event, and args.
  std::vector<std::string> SdkLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      engine::Value v;
      std::string err;
      EXPECT_TRUE(engine::ParseJson(line, "trace", v, err)) << err;
      if (v.Find("k")->AsString() != "sdk") continue;
      // A call into an SDK carries its name in "op", an event out of it in "event".
      const engine::Value* name = v.Find("op") ? v.Find("op") : v.Find("event");
      std::string s = v.Find("service")->AsString() + " " + name->AsString() + " " + v.Find("args")->ToJson();
      if (const engine::Value* r = v.Find("result")) s += " -> " + r->ToJson();
      out.push_back(s);
    }
    return out;
  }
  std::string path_;
};

TEST_F(SdkTraceTest, CallsAndEventsOfTheThreeSdksWithTheKeyMasked) {
  // 80 + 6 = 86 characters. The ending is a marker that would still be found if only the front of
  // the key were masked.
  const std::string key = std::string(80, 'Q') + "-SECRT";
  engine::AdSimulatorSettings s;
  s.initLatency = s.loadLatency = 0;
  auto* ads = Engine().AddSystem(std::make_unique<engine::AdSimulator>(Engine(), s));
  auto* analytics = Engine().AddSystem(std::make_unique<engine::AnalyticsSimulator>(Engine(), ""));
  auto* notes = Engine().AddSystem(std::make_unique<engine::NotificationSimulator>(""));

  ads->SetSdkKey(key);
  ads->InitializeSdk();
  // With zero latency one step is enough for the initialized event, which the expected list places
  // before LoadInterstitial.
  Step();
  ads->LoadInterstitial("i1");
  Step();
  ads->IsInterstitialReady("i1");
  analytics->Initialize();
  analytics->SendProgressionEvent(engine::ProgressionStatus::Fail, "003");
  notes->Initialize();
  engine::LocalNotification n;
  n.title = "T";
  n.text = "x";
  n.delaySeconds = 60;
  n.smallIcon = "icon";
  notes->Schedule(n);

  std::string text = Text();
  // Searches the raw text, so trace lines of other kinds are covered too, not just those
  // SdkLines() keeps.
  EXPECT_EQ(text.find("SECRT"), std::string::npos);
  EXPECT_FALSE(Logged("SECRT"));
  std::vector<std::string> expected = {
      R"(ads SetSdkKey ["***"])",
      R"(ads InitializeSdk [])",
      R"(ads OnSdkInitializedEvent [{"countryCode":"ZZ","testMode":true}])",
      R"(ads LoadInterstitial ["i1"])",
      R"(ads OnInterstitialLoadedEvent ["i1"])",
      R"(ads IsInterstitialReady ["i1"] -> true)",
      R"(analytics Initialize [])",
      R"(analytics SendProgressionEvent ["fail","003"])",
      R"(notifications Initialize [])",
      // (the JSON reader orders object members by key)
      R"(notifications Schedule [{"customData":"","delaySeconds":60,"largeIcon":"","smallIcon":"icon","text":"x","title":"T"}])",
  };
  EXPECT_EQ(SdkLines(text), expected);
}

}  // namespace
