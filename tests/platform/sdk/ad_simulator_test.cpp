// The local ad simulator: answers on later frames, load outcomes, show
// outcomes, reward timing, the close control, the overlay it asks a window to draw.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/scene_io/script_actions.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_test_support.h"
#include "platform/sdk/sdk_types.h"
#include "support/engine_fixture.h"

namespace {

using engine::AdSimulator;
using engine::AdSimulatorSettings;
using engine::RewardTiming;
using Events = std::vector<std::string>;

constexpr const char* kInter = "inter";
constexpr const char* kRewarded = "rewarded";

class AdSimulatorTest : public test::EngineFixture {
 protected:
  // Instant answers (next frame) keep the sequences short.
  AdSimulator& Make(AdSimulatorSettings s = {}) {
    // Latencies set by the caller are overwritten, so a test about latency has to build its own
    // simulator.
    s.initLatency = 0;
    s.loadLatency = 0;
    sim_ = Engine().AddSystem(std::make_unique<AdSimulator>(Engine(), s));
    // The log attaches before any SDK call is made, so it also sees the answer to initialisation.
    log_ = std::make_unique<test::AdEventLog>(*sim_);
    return *sim_;
  }
  // The step lets the answer arrive, and clearing drops "Initialized" so that tests see only what
  // they caused themselves.
  void Initialize() {
    sim_->InitializeSdk();
    Step();
    log_->Clear();
  }
  // Loads one ad of each kind and waits for the answers.
  void LoadBoth() {
    // The two load answers stay in the log; tests that compare the whole event list clear it
    // afterwards.
    sim_->LoadInterstitial(kInter);
    sim_->LoadRewardedAd(kRewarded);
    Step();
  }
  void TearDown() override {
    log_.reset();
    EngineFixture::TearDown();
  }

  // Owned by the engine, which took the unique_ptr in AddSystem; null until a test creates the
  // simulator.
  AdSimulator* sim_ = nullptr;
  std::unique_ptr<test::AdEventLog> log_;
};

TEST_F(AdSimulatorTest, AnswersArriveOnALaterFrameNeverInsideTheCall) {
  AdSimulatorSettings s;
  s.initLatency = 0.1;
  s.loadLatency = 0.5;
  sim_ = Engine().AddSystem(std::make_unique<AdSimulator>(Engine(), s));
  test::AdEventLog log(*sim_);
  sim_->InitializeSdk();
  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(sim_->IsInitialized());
  // Initialisation takes 0.1 s: nothing may arrive after 0.05 s, and the answer must be there
  // after 0.15 s.
  RunFor(0.05);
  EXPECT_TRUE(log.events.empty());
  RunFor(0.1);
  EXPECT_EQ(log.events, Events{"Initialized"});
  EXPECT_TRUE(sim_->IsInitialized());

  sim_->LoadInterstitial(kInter);
  EXPECT_FALSE(sim_->IsInterstitialReady(kInter));
  // Latency runs on real time: a frozen game still gets its ads.
  Engine().time().SetTimeScale(0);
  // The load takes 0.5 s, so it is still open after 0.4 s and answered after 0.6 s, although the
  // time scale is 0.
  RunFor(0.4);
  EXPECT_EQ(log.Count("InterLoaded"), 0);
  RunFor(0.2);
  EXPECT_EQ(log.Count("InterLoaded"), 1);
  EXPECT_TRUE(sim_->IsInterstitialReady(kInter));
}

TEST_F(AdSimulatorTest, LoadOutcomes) {
  struct Case {
    const char* name;
    AdSimulatorSettings settings;
    bool initialize;
    int loads;
    Events expected;
  };
  AdSimulatorSettings twoFailures;
  twoFailures.interstitialLoadFailures = 2;
  AdSimulatorSettings noFill;
  noFill.fillRate = 0;
  // The log writes a failure as "Name:code", so the expected strings are put together from the
  // simulator's own constants.
  const std::string net = ":" + std::to_string(AdSimulator::kNetworkError);
  const std::string nofill = ":" + std::to_string(AdSimulator::kNoFill);
  const Case cases[] = {
      {"fills by default", {}, true, 1, {"InterLoaded"}},
      {"failures in a row, then fills",
       twoFailures,
       true,
       3,
       {"InterLoadFailed" + net, "InterLoadFailed" + net, "InterLoaded"}},
      {"no fill at fill rate 0", noFill, true, 2, {"InterLoadFailed" + nofill, "InterLoadFailed" + nofill}},
      {"load before initialisation", {}, false, 1, {"InterLoadFailed:" + std::to_string(AdSimulator::kNotInitialized)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine and simulator, so failures counted down in one case cannot
    // leak into the next.
    engine::Engine e;
    AdSimulatorSettings s = c.settings;
    s.initLatency = s.loadLatency = 0;
    auto* sim = e.AddSystem(std::make_unique<AdSimulator>(e, s));
    test::AdEventLog log(*sim);
    if (c.initialize) {
      sim->InitializeSdk();
      e.Step(kFrame);
    }
    log.Clear();
    for (int i = 0; i < c.loads; ++i) {
      // One load per frame: each answer arrives before the next request, which gives one event per
      // load in a fixed order.
      sim->LoadInterstitial(kInter);
      e.Step(kFrame);
    }
    EXPECT_EQ(log.events, c.expected);
    // Readiness must agree with the last answer: two failures followed by a fill leave the ad
    // ready, while an ending failure does not.
    EXPECT_EQ(sim->IsInterstitialReady(kInter), c.expected.back() == "InterLoaded");
  }
}

TEST_F(AdSimulatorTest, FillRateDrawsAreSeededAndProportional) {
  AdSimulatorSettings s;
  s.fillRate = 0.5;
  s.seed = 7;
  // Builds everything afresh on each call, so two runs share nothing but the settings, seed
  // included.
  auto run = [&] {
    engine::Engine e;
    AdSimulatorSettings local = s;
    local.initLatency = local.loadLatency = 0;
    auto* sim = e.AddSystem(std::make_unique<AdSimulator>(e, local));
    test::AdEventLog log(*sim);
    sim->InitializeSdk();
    e.Step(kFrame);
    for (int i = 0; i < 200; ++i) {
      sim->LoadRewardedAd(kRewarded);
      e.Step(kFrame);
    }
    return log.events;
  };
  Events first = run();
  EXPECT_EQ(first, run());
  int filled = 0;
  for (const auto& ev : first) filled += ev == "RewardedLoaded";
  // 200 draws at a rate of 0.5 should fill about 100. The standard deviation is about 7, so 70 and
  // 130 lie more than four deviations out, and since the seed is fixed the result does not vary
  // between runs.
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
}

// Both settings are 1, so the first show throws, the second fails to display, and later shows fail
// only because of the state the simulator is in.
TEST_F(AdSimulatorTest, ShowFailuresConsumeTheAdOrThrow) {
  AdSimulatorSettings s;
  s.displayFailures = 1;
  s.throwingShows = 1;
  Make(s);
  Initialize();
  LoadBoth();
  log_->Clear();

  // A throwing show leaves the ad in place.
  EXPECT_THROW(sim_->ShowInterstitial(kInter), std::runtime_error);
  EXPECT_TRUE(sim_->IsInterstitialReady(kInter));
  // A display failure is reported on the next frame and uses the ad up.
  sim_->ShowInterstitial(kInter);
  // The ad is gone as soon as the call returns; only the report of the failure waits for the next
  // frame.
  EXPECT_FALSE(sim_->IsInterstitialReady(kInter));
  Step();
  EXPECT_EQ(log_->events, Events{"InterDisplayFailed:" + std::to_string(AdSimulator::kDisplayFailed)});
  EXPECT_FALSE(sim_->IsShowingFullScreen());
  // Showing with nothing loaded is a display failure too.
  log_->Clear();
  sim_->ShowInterstitial(kInter);
  Step();
  EXPECT_EQ(log_->events, Events{"InterDisplayFailed:" + std::to_string(AdSimulator::kNotReady)});
  // Only one full-screen ad at a time.
  log_->Clear();
  sim_->ShowRewardedAd(kRewarded);
  // Loading the interstitial while the rewarded ad is up makes it ready, so the failure below is
  // "already showing" and not "not ready".
  sim_->LoadInterstitial(kInter);
  Step();
  sim_->ShowInterstitial(kInter);
  Step();
  EXPECT_EQ(log_->Count("InterDisplayFailed:" + std::to_string(AdSimulator::kAlreadyShowing)), 1);
}

// The reward depends on the countdown having finished, and the timing setting only decides whether
// it comes before or after the hidden event. Closing after 1 s of a 3 s ad earns nothing under
// either setting.
TEST_F(AdSimulatorTest, RewardBeforeOrAfterCloseAndEarlyCloseForfeits) {
  struct Case {
    const char* name;
    RewardTiming timing;
    double closeAt;  // seconds after the show; < 0: the simulator closes it
    Events expected;
  };
  const Case cases[] = {
      {"reward before close", RewardTiming::BeforeClose, -1, {"RewardedDisplayed", "Reward", "RewardedHidden"}},
      {"reward after close", RewardTiming::AfterClose, -1, {"RewardedDisplayed", "RewardedHidden", "Reward"}},
      {"closed before the countdown ends", RewardTiming::BeforeClose, 1.0, {"RewardedDisplayed", "RewardedHidden"}},
      {"closed early, reward after close", RewardTiming::AfterClose, 1.0, {"RewardedDisplayed", "RewardedHidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    AdSimulatorSettings s;
    s.initLatency = s.loadLatency = 0;
    s.reward = c.timing;
    s.adDuration = 3;
    // With 0.5 the simulator closes the ad itself once the 3 s countdown is over, well inside the
    // 5 s loop. With -1 it never does, so only PressClose can end the ad.
    s.autoClose = c.closeAt < 0 ? 0.5 : -1;
    auto* sim = e.AddSystem(std::make_unique<AdSimulator>(e, s));
    test::AdEventLog log(*sim);
    sim->InitializeSdk();
    e.Step(kFrame);
    sim->LoadRewardedAd(kRewarded);
    e.Step(kFrame);
    log.Clear();
    sim->ShowRewardedAd(kRewarded);
    EXPECT_FALSE(sim->IsRewardedAdReady(kRewarded));
    double shownAt = e.time().RealTime();
    while (e.time().RealTime() < shownAt + 5) {
      // Once the ad has closed, the showing check stops further presses, which would return false
      // and fail the expectation.
      if (c.closeAt >= 0 && sim->IsShowingFullScreen() && e.time().RealTime() >= shownAt + c.closeAt) {
        EXPECT_TRUE(sim->PressClose());
      }
      e.Step(kFrame);
    }
    EXPECT_EQ(log.WithoutImpressions(), c.expected);
    // The impression is counted once per show, even when the viewer closed early and got no
    // reward.
    EXPECT_EQ(log.Count("Impression:REWARDED"), 1);
    EXPECT_FALSE(sim->IsShowingFullScreen());
  }
}

TEST_F(AdSimulatorTest, FullScreenAdWaitsForTheCloseControlWhenAutoCloseIsOff) {
  AdSimulatorSettings s;
  s.adDuration = 2;
  s.autoClose = -1;
  Make(s);
  Initialize();
  LoadBoth();
  EXPECT_FALSE(sim_->PressClose());  // nothing shown yet
  sim_->ShowInterstitial(kInter);
  // Five times the ad's length, so the ad stays up because nobody closed it, not because it is
  // still running.
  RunFor(10);
  EXPECT_TRUE(sim_->IsShowingFullScreen());
  EXPECT_EQ(log_->Count("InterHidden"), 0);
  EXPECT_TRUE(sim_->PressClose());
  Step();
  EXPECT_EQ(log_->Count("InterHidden"), 1);
  // Being shown used the ad up; another show would need a new load.
  EXPECT_FALSE(sim_->IsInterstitialReady(kInter));
}

TEST_F(AdSimulatorTest, ClickOnARewardedAdIsReported) {
  Make();
  Initialize();
  LoadBoth();
  sim_->ShowRewardedAd(kRewarded);
  // Returns true because an ad is on screen. The event itself is checked only after a step, as
  // answers come on a later frame.
  EXPECT_TRUE(sim_->ClickAd());
  Step();
  EXPECT_EQ(log_->Count("RewardedClicked"), 1);
}

TEST_F(AdSimulatorTest, OverlayShowsTheBannerStripAtTopCentreAndTheCountdown) {
  AdSimulatorSettings s;
  s.adDuration = 3;
  s.autoClose = -1;
  Make(s);
  Initialize();
  EXPECT_FALSE(sim_->Overlay().banner.visible);
  sim_->CreateBanner("banner-1", engine::BannerPosition::TopCenter);
  EXPECT_FALSE(sim_->Overlay().banner.visible);  // created, not shown
  sim_->ShowBanner("banner-1");
  // Overlay returns a picture of the present state, so it has to be asked for again after each
  // change or wait.
  engine::AdOverlay o = sim_->Overlay();
  ASSERT_TRUE(o.banner.visible);
  EXPECT_FLOAT_EQ(o.banner.y, 0.0f);
  // Positions are fractions of the window: y 0 is the top edge, and x plus half the width gives
  // 0.5, the middle.
  EXPECT_FLOAT_EQ(o.banner.x + o.banner.width / 2, 0.5f);
  EXPECT_NE(o.banner.label.find("banner-1"), std::string::npos);
  Step();
  EXPECT_EQ(log_->Count("Impression:BANNER"), 1);

  LoadBoth();
  sim_->ShowRewardedAd(kRewarded);
  o = sim_->Overlay();
  EXPECT_TRUE(o.fullScreen);
  EXPECT_TRUE(o.rewarded);
  // While the countdown runs, the close label warns that closing now loses the reward.
  EXPECT_EQ(o.countdown, "Reward in 3 s");
  EXPECT_EQ(o.closeLabel, "Close (no reward)");
  RunFor(1.5);
  // Half of the 3 s is left, and 1.5 reads as 2 instead of being cut down to 1.
  EXPECT_EQ(sim_->Overlay().countdown, "Reward in 2 s");
  // 3.5 s have now passed, beyond the 3 s duration, so the countdown text is empty and the close
  // label drops its warning.
  RunFor(2);
  o = sim_->Overlay();
  EXPECT_EQ(o.countdown, "");
  EXPECT_EQ(o.closeLabel, "Close");

  sim_->HideBanner("banner-1");
  EXPECT_FALSE(sim_->Overlay().banner.visible);
}

TEST_F(AdSimulatorTest, MissingOrMalformedKeyIsReportedWithoutTheKey) {
  Make();
  sim_->InitializeSdk();
  EXPECT_TRUE(Logged("no SDK key is set"));
  ClearLog();

  // The simulator from Make is already initialised, so the malformed key needs a fresh one. Its
  // message still shows up in Problems(), so the captured log is not tied to the fixture's engine.
  engine::Engine e;
  auto* sim = e.AddSystem(std::make_unique<AdSimulator>(e, AdSimulatorSettings{}));
  sim->SetSdkKey("short-key-value");
  sim->InitializeSdk();
  sim->InitializeSdk();  // a second call changes nothing
  EXPECT_TRUE(sim->HasSdkKey());
  // Two calls to InitializeSdk, but one problem: the second call must not report the key again.
  ASSERT_EQ(Problems().size(), 1u);
  EXPECT_NE(Problems()[0].find("not 86 letters"), std::string::npos);
  EXPECT_FALSE(Logged("short-key-value"));
}

}  // namespace

namespace {

TEST_F(AdSimulatorTest, ScriptStepsPressTheControlsOfTheShownAd) {
  // Has to come before the lookup below, since registering the SDK types is what makes the "ads"
  // step known.
  engine::RegisterSdkTypes(engine::TypeRegistry::Instance());
  const engine::ScriptAction* ads = engine::ScriptActions::Find("ads");
  ASSERT_NE(ads, nullptr);
  // Builds the step as a script would hold it, for example {"ads": "close"}.
  auto step = [](const char* control) { return engine::Value::MakeObject({{"ads", engine::Value(control)}}); };
  // The action returns an error text, or an empty string on success. No simulator has been added
  // yet, so this is the first of its refusals.
  EXPECT_EQ((*ads)(Engine(), step("close")), "no ad simulator is running");

  engine::AdSimulatorSettings s;
  // Without automatic closing, the hidden event at the end can only come from the "close" step.
  s.autoClose = -1;
  Make(s);
  Initialize();
  LoadBoth();
  EXPECT_EQ((*ads)(Engine(), step("close")), "no full-screen ad is shown");
  sim_->ShowRewardedAd(kRewarded);
  EXPECT_EQ((*ads)(Engine(), step("click")), "");
  // An unknown control is refused and leaves the ad on screen, or the "close" that follows would
  // fail.
  EXPECT_NE((*ads)(Engine(), step("skip")), "");
  EXPECT_EQ((*ads)(Engine(), step("close")), "");
  Step();
  EXPECT_EQ(log_->Count("RewardedClicked"), 1);
  EXPECT_EQ(log_->Count("RewardedHidden"), 1);
}

}  // namespace
