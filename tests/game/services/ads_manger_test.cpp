// AdsManger over the local ad simulator: single instance and start-up
// settings, back-off schedule, pending callbacks, reward timing, display
// failures and throwing shows, the key and the ad-unit settings.
#include "services/ads_manger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "flight/controls_prefs.h"
#include "platform/scene_io/build_settings.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_test_support.h"
#include "registration/register_all.h"
#include "support/engine_fixture.h"

namespace {

using engine::AdSimulatorSettings;
using engine::RewardTiming;

// Callback targets that write their name into a shared list.
struct Callbacks {
  // Targets append in the order they run, so a test compares both the order and the number of
  // calls with one vector.
  std::vector<std::string> ran;
  // Used by Chain alone; a test must set it before a close can run that callback.
  AdsManger* ads = nullptr;
  void A() { ran.push_back("A"); }
  void B() { ran.push_back("B"); }
  void C() { ran.push_back("C"); }
  void D() { ran.push_back("D"); }
  // Asks for the next interstitial from inside a close callback.
  void Chain() {
    // The name is recorded before the nested request, so D can never come ahead of Chain in the
    // list, even if the request ran it at once.
    ran.push_back("Chain");
    ads->ShowInter(SimpleAction::Of<&Callbacks::D>(this));
  }
  void Reward() { ran.push_back("Reward"); }
};

// Counted in a global because the listener is a free function with no object to hold the number;
// the test that uses it sets it to zero first.
int g_tiltDisabled = 0;
void CountTiltDisabled() {
  ++g_tiltDisabled;
}

// Each test configures the simulator first and creates the service second, then advances frames so
// that initialisation and loads are answered. The simulator belongs to the engine, and the log
// listens to it from the moment it is added.
class AdsMangerTest : public test::EngineFixture {
 protected:
  // The registry must be filled for the test that looks up the service's type by name, and the
  // tilt preference is reset so that the start-up change to it can be observed in every test.
  void SetUp() override {
    RegisterAllTypes();
    ControlsPrefs::ResetForNewStore();
  }
  void TearDown() override {
    // The log is built on the simulator, which the engine owns, so it is released before the base
    // class tears down.
    log_.reset();
    ::unsetenv("VOLANT_ADS_SDK_KEY");
    // Build settings are shared by the whole process: an empty object keeps one test's ad units
    // from reaching the next.
    engine::BuildSettings::Set(engine::Value::MakeObject());
    EngineFixture::TearDown();
  }
  // Answers on the next frame; full-screen ads last 1 s and close themselves.
  test::RecordingAdSimulator& Simulator(AdSimulatorSettings s = {}) {
    // Latencies and duration are fixed here whatever the caller passed; failure counts, throwing
    // shows and reward timing go through untouched.
    s.initLatency = 0;
    s.loadLatency = 0;
    s.adDuration = 1;
    // A positive delay becomes 0, so the ad closes as soon as its second is over. A negative value
    // is kept: with -1 the ad stays up until PressClose.
    if (s.autoClose > 0) s.autoClose = 0;
    sim_ = Engine().AddSystem(std::make_unique<test::RecordingAdSimulator>(Engine(), s));
    // Attached before any service exists, so the log also counts the initialisation and the first
    // loads.
    log_ = std::make_unique<test::AdEventLog>(*sim_);
    return *sim_;
  }
  AdsManger* Service(const std::string& name = "Services") { return Create(name)->AddComponent<AdsManger>(); }
  // Service started with both ads loaded (or their loads answered).
  AdsManger* Started() {
    // Three frames cover initialisation and the first answers. If a load was set to fail, the
    // failure has been counted by now and its retry, 2 s later, is still to come.
    AdsManger* ads = Service();
    Step(3);
    return ads;
  }
  // Only events after this call count: with two closes already logged it waits for the third. An
  // event raised before the call is therefore missed, and the wait then runs out and returns
  // false.
  bool WaitFor(const std::string& event, double seconds = 5) {
    int before = log_->Count(event);
    return RunUntil([&] { return log_->Count(event) > before; }, seconds);
  }

  // Not owned: the engine holds the simulator, and this stays null until Simulator() has run.
  test::RecordingAdSimulator* sim_ = nullptr;
  std::unique_ptr<test::AdEventLog> log_;
};

TEST_F(AdsMangerTest, SecondInstanceRemovesItselfAndStartupSettingsApplyOnce) {
  Simulator();
  g_tiltDisabled = 0;
  // Subscribed before the first service is created, because tilt is switched off while the
  // component is being added; no frame runs before the count is complete.
  ControlsPrefs::OnTiltDisabledEvent += SimpleAction::Of<&CountTiltDisabled>();
  AdsManger* first = Service("First");
  engine::GameObject* secondObject = Create("Second");
  AdsManger* second = secondObject->AddComponent<AdsManger>();
  (void)second;
  ControlsPrefs::OnTiltDisabledEvent -= SimpleAction::Of<&CountTiltDisabled>();

  EXPECT_EQ(AdsManger::instance.Get(), first);
  // No frame has run since the component was added, so the duplicate must be gone by the time
  // AddComponent returns.
  EXPECT_EQ(secondObject->GetComponent<AdsManger>(), nullptr);
  EXPECT_TRUE(secondObject->IsAlive());  // only the component goes
  EXPECT_EQ(first->gameObject().scene(), &Engine().PersistentScene());
  EXPECT_EQ(Engine().TargetFrameRate(), 60);
  EXPECT_FALSE(ControlsPrefs::IsTiltEnabled());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs().GetInt(ControlsPrefs::PREF_KEY_TILT_ENABLED, -1), 0);
  EXPECT_EQ(g_tiltDisabled, 1);
  Step(3);
  EXPECT_EQ(log_->Count("Initialized"), 1);
  // One load of each kind although two services were created: the second never asked for any.
  EXPECT_EQ(sim_->interstitialLoads.size(), 1u);
  EXPECT_EQ(sim_->rewardedLoads.size(), 1u);
  EXPECT_TRUE(Logged("Ads SDK initialised"));
  EXPECT_TRUE(sim_->Overlay().banner.visible);
}

TEST_F(AdsMangerTest, BackoffAfterSevenFailuresThenResetAfterASuccess) {
  AdSimulatorSettings s;
  s.interstitialLoadFailures = 7;
  auto& sim = Simulator(s);
  std::vector<double> failures;
  // Registered before the service starts, so the very first failure is recorded too.
  sim.OnInterstitialLoadFailedEvent.Add(
      nullptr, [&](const std::string&, const int&) { failures.push_back(Engine().time().GameTime()); });
  AdsManger* ads = Service();
  // The seven waits add up to 2+4+8+16+32+64+64 = 190 s of simulated time, so 200 s leaves a small
  // margin.
  ASSERT_TRUE(RunUntil([&] { return log_->Count("InterLoaded") == 1; }, 200));
  EXPECT_EQ(ads->interstitialRetryAttempt, 0);
  ASSERT_EQ(failures.size(), 7u);
  // Seven failed requests and the one that succeeded.
  ASSERT_EQ(sim.interstitialLoads.size(), 8u);
  // The wait doubles from 2 s and stays at 64 s from the sixth failure on.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (int i = 0; i < 7; ++i) {
    // Request i + 1 is the retry that answers failure i; request 0 is the one from start-up.
    double delay = sim.interstitialLoads[i + 1] - failures[i];
    EXPECT_GE(delay, expected[i] - 1e-6) << "retry " << i + 1;
    // The retry can only come on a frame, so it may be late by up to one and a half frames at 60
    // per second, but never early.
    EXPECT_LE(delay, expected[i] + 1.5 / 60) << "retry " << i + 1;
  }
  EXPECT_TRUE(
      Logged("Interstitial failed to load with error code: " + std::to_string(engine::AdSimulator::kNetworkError)));

  // After the success, the next failure waits 2 s again.
  sim.Settings().interstitialLoadFailures = 1;
  Callbacks cb;
  // Showing the loaded ad is what brings on the next load: the ad closes after 1 s, the service
  // asks for another, and that request takes the single failure set above.
  ads->ShowInter(SimpleAction::Of<&Callbacks::A>(&cb));
  ASSERT_TRUE(WaitFor("InterLoadFailed:" + std::to_string(engine::AdSimulator::kNetworkError)));
  EXPECT_EQ(ads->interstitialRetryAttempt, 1);
  double failedAt = Engine().time().GameTime();
  ASSERT_TRUE(WaitFor("InterLoaded"));
  double delay = sim.interstitialLoads.back() - failedAt;
  // Had the count not been reset by the success, this would be the eighth failure in a row and the
  // wait 64 s.
  EXPECT_GE(delay, 2 - 1e-6);
  EXPECT_LE(delay, 2 + 1.5 / 60);
}

// The fail menu that offers the rewarded ad freezes the game: retries that
// waited on game time would never come while it is shown.
TEST_F(AdsMangerTest, RetryRunsOnRealTimeWhileTheGameIsFrozen) {
  AdSimulatorSettings s;
  s.rewardedLoadFailures = 1;
  auto& sim = Simulator(s);
  AdsManger* ads = Started();
  ASSERT_EQ(ads->rewardedRetryAttempt, 1);
  Engine().time().SetTimeScale(0);
  // The failure came within the three start-up frames, so at most about 1.95 s have passed here
  // and the retry is not yet due. The next 0.2 s take it beyond 2 s.
  RunFor(1.9);
  EXPECT_EQ(sim.rewardedLoads.size(), 1u);
  RunFor(0.2);
  EXPECT_EQ(sim.rewardedLoads.size(), 2u);
  // The retry's load is answered within these frames, and its success clears the count.
  Step(2);
  EXPECT_EQ(ads->rewardedRetryAttempt, 0);
}

TEST_F(AdsMangerTest, InterstitialCallbacksWaitForTheNextCloseAndRunOnceInOrder) {
  AdSimulatorSettings s;
  s.interstitialLoadFailures = 1;  // nothing ready at first
  Simulator(s);
  AdsManger* ads = Started();
  Callbacks cb;
  cb.ads = ads;
  ads->ShowInter(SimpleAction::Of<&Callbacks::A>(&cb));
  ads->ShowInter(SimpleAction::Of<&Callbacks::Chain>(&cb));
  EXPECT_FALSE(sim_->IsShowingFullScreen());
  EXPECT_EQ(ads->PendingInterCallbacks(), 2);
  // The failed first load is retried after 2 s, well within the default limit of 5 s.
  ASSERT_TRUE(WaitFor("InterLoaded"));

  // Without a callback nothing is shown, even with an ad ready.
  ads->ShowInter({});
  EXPECT_FALSE(sim_->IsShowingFullScreen());

  // With an ad ready, C joins the two waiting callbacks and the ad opens within the call.
  ads->ShowInter(SimpleAction::Of<&Callbacks::C>(&cb));
  EXPECT_TRUE(sim_->IsShowingFullScreen());
  // Taken while the ad is up, so that exactly one further load can be put down to its close.
  std::size_t loadsBefore = sim_->interstitialLoads.size();
  ASSERT_TRUE(WaitFor("InterHidden"));
  // D is absent: it was queued while these callbacks were running, and the running pass does not
  // pick it up.
  EXPECT_EQ(cb.ran, (std::vector<std::string>{"A", "Chain", "C"}));
  EXPECT_TRUE(Logged("Interstitial dismissed"));
  EXPECT_EQ(sim_->interstitialLoads.size(), loadsBefore + 1);  // loaded again at once
  // The callback asked for from inside a close callback waits for the next close.
  EXPECT_EQ(ads->PendingInterCallbacks(), 1);
  Step(3);
  ASSERT_TRUE(sim_->IsInterstitialReady(ads->InterstitialAdUnitId));
  // The loaded ad did not open by itself for D; it takes a new request. D was queued earlier, so
  // it runs before B.
  ads->ShowInter(SimpleAction::Of<&Callbacks::B>(&cb));
  ASSERT_TRUE(WaitFor("InterHidden"));
  EXPECT_EQ(cb.ran, (std::vector<std::string>{"A", "Chain", "C", "D", "B"}));
}

// Runs the same test body for both moments at which the network may grant the reward: before or
// after the ad closes.
class AdsMangerRewardTest : public AdsMangerTest, public ::testing::WithParamInterface<RewardTiming> {};

TEST_P(AdsMangerRewardTest, RewardCallbackRunsOnceOnTheRewardAndTheAdIsReloaded) {
  AdSimulatorSettings s;
  s.reward = GetParam();
  Simulator(s);
  AdsManger* ads = Started();
  Callbacks cb;
  ads->ShowReward(SimpleAction::Of<&Callbacks::Reward>(&cb));
  ASSERT_TRUE(sim_->IsShowingFullScreen());
  ASSERT_TRUE(WaitFor("RewardedHidden"));
  // With AfterClose the reward arrives only after the close was logged, so it gets two more frames
  // before the check.
  Step(2);
  EXPECT_EQ(cb.ran, std::vector<std::string>{"Reward"});
  EXPECT_FALSE(ads->HasRewardCallback());
  EXPECT_EQ(sim_->rewardedLoads.size(), 2u);  // loaded again on the close
  EXPECT_TRUE(Logged("Rewarded ad displayed"));
  EXPECT_TRUE(Logged("Rewarded ad dismissed"));
  // A later reward without a new callback runs nothing.
  Step(2);
  // The ad reloaded on the last close is shown again; a callback left over from the first show
  // would add a second "Reward".
  ads->ShowReward();
  ASSERT_TRUE(WaitFor("RewardedHidden"));
  Step(2);
  EXPECT_EQ(cb.ran, std::vector<std::string>{"Reward"});
}

INSTANTIATE_TEST_SUITE_P(Timing, AdsMangerRewardTest,
                         ::testing::Values(RewardTiming::BeforeClose, RewardTiming::AfterClose), [](const auto& p) {
                           return std::string(p.param == RewardTiming::BeforeClose ? "BeforeClose" : "AfterClose");
                         });

TEST_F(AdsMangerTest, RewardedAdClosedEarlyRunsNoCallbackAndKeepsItForTheNextReward) {
  AdSimulatorSettings s;
  // The ad stays open until PressClose, so the test decides whether it ends before or after its
  // full second.
  s.autoClose = -1;
  Simulator(s);
  AdsManger* ads = Started();
  Callbacks cb;
  ads->ShowReward(SimpleAction::Of<&Callbacks::Reward>(&cb));
  // Half of the 1 s the ad lasts: closing now earns no reward.
  RunFor(0.5);
  ASSERT_TRUE(sim_->PressClose());
  ASSERT_TRUE(WaitFor("RewardedHidden"));
  Step(2);
  EXPECT_TRUE(cb.ran.empty());
  EXPECT_TRUE(ads->HasRewardCallback());
  EXPECT_EQ(sim_->rewardedLoads.size(), 2u);

  ads->ShowReward();
  // Past the full second, so the reward is granted while the ad is still open, and the callback
  // kept from the first show runs. PressClose returning true below confirms that the ad had not
  // closed by then.
  RunFor(1.2);
  EXPECT_EQ(cb.ran, std::vector<std::string>{"Reward"});
  EXPECT_TRUE(sim_->PressClose());
}

TEST_F(AdsMangerTest, ShowRewardWithACallbackDiscardsPendingInterstitialCallbacks) {
  AdSimulatorSettings s;
  // Without a loaded interstitial, A has to wait in the queue, which is what the two reward
  // requests below act on.
  s.interstitialLoadFailures = 1;
  Simulator(s);
  AdsManger* ads = Started();
  Callbacks cb;
  ads->ShowInter(SimpleAction::Of<&Callbacks::A>(&cb));
  ads->ShowReward();  // no callback: the pending one stays
  EXPECT_EQ(ads->PendingInterCallbacks(), 1);
  ASSERT_TRUE(WaitFor("RewardedHidden"));
  Step(2);
  ads->ShowReward(SimpleAction::Of<&Callbacks::Reward>(&cb));
  EXPECT_EQ(ads->PendingInterCallbacks(), 0);
  ASSERT_TRUE(WaitFor("RewardedHidden"));
  // Readiness is polled rather than waiting for a new load event: the retry is due 2 s after the
  // failure and may have been answered during the two rewarded ads, in which case no further event
  // would come.
  ASSERT_TRUE(RunUntil([&] { return sim_->IsInterstitialReady(ads->InterstitialAdUnitId); }, 5));
  ads->ShowInter(SimpleAction::Of<&Callbacks::B>(&cb));
  ASSERT_TRUE(WaitFor("InterHidden"));
  EXPECT_EQ(cb.ran, (std::vector<std::string>{"Reward", "B"}));
}

TEST_F(AdsMangerTest, DisplayFailureReloadsAtOnceWithoutRunningOrCountingAnything) {
  AdSimulatorSettings s;
  // One failure for each of the two shows below.
  s.displayFailures = 2;
  Simulator(s);
  AdsManger* ads = Started();
  Callbacks cb;
  ads->ShowInter(SimpleAction::Of<&Callbacks::A>(&cb));
  ads->ShowReward(SimpleAction::Of<&Callbacks::Reward>(&cb));
  Step();
  EXPECT_TRUE(
      Logged("Interstitial failed to display with error code: " + std::to_string(engine::AdSimulator::kDisplayFailed)));
  EXPECT_TRUE(
      Logged("Rewarded ad failed to display with error code: " + std::to_string(engine::AdSimulator::kDisplayFailed)));
  // The load from start-up plus the one made after the failed display, with no waiting in between.
  EXPECT_EQ(sim_->interstitialLoads.size(), 2u);
  EXPECT_EQ(sim_->rewardedLoads.size(), 2u);
  // Only failed loads lengthen the retry wait; a failed display leaves both counts alone.
  EXPECT_EQ(ads->interstitialRetryAttempt, 0);
  EXPECT_EQ(ads->rewardedRetryAttempt, 0);
  Step(2);
  EXPECT_TRUE(cb.ran.empty());
  EXPECT_TRUE(ads->HasRewardCallback());
}

TEST_F(AdsMangerTest, FailureThrownByAShowIsLoggedAsAnErrorAndTheGameGoesOn) {
  AdSimulatorSettings s;
  s.throwingShows = 2;
  Simulator(s);
  AdsManger* ads = Started();
  Callbacks cb;
  ads->ShowInter(SimpleAction::Of<&Callbacks::A>(&cb));
  ads->ShowReward(SimpleAction::Of<&Callbacks::Reward>(&cb));
  // Checked before any frame runs: both errors are recorded within the calls, and the first one
  // does not keep the second show from being tried.
  ASSERT_EQ(Problems().size(), 2u);
  EXPECT_EQ(Problems()[0], "ad simulator: the interstitial show call failed");
  EXPECT_EQ(Problems()[1], "ad simulator: the rewarded show call failed");
  Step(3);
  EXPECT_TRUE(cb.ran.empty());
  // The callback survives the failed show, which is why the show without an argument below can
  // still run it.
  EXPECT_TRUE(ads->HasRewardCallback());
  // The next show works.
  ads->ShowReward();
  ASSERT_TRUE(WaitFor("RewardedHidden"));
  Step(2);
  EXPECT_EQ(cb.ran, std::vector<std::string>{"Reward"});
}

TEST_F(AdsMangerTest, KeyFromTheEnvironmentIsPassedButNeverShownAndAdUnitsComeFromTheBuild) {
  // The distinctive ending lets the log be searched for the key's tail, so a line that printed
  // only the end of it would be found as well.
  const std::string key = std::string(80, 'Z') + "-KEY42";
  ::setenv("VOLANT_ADS_SDK_KEY", key.c_str(), 1);
  engine::BuildSettings::Set(engine::Value::MakeObject({{"interstitialAdUnitId", engine::Value("inter-build")},
                                                        {"rewardedAdUnitId", engine::Value("rewarded-build")},
                                                        {"bannerAdUnitId", engine::Value("banner-build")}}));
  Simulator();
  // A scene value wins over the build's.
  engine::GameObject* go = Create("Services");
  // On an inactive object the component's start-up is held back until SetActive(true), so the
  // banner unit can be set first, as a loaded scene would do.
  go->SetActive(false);
  AdsManger* ads = go->AddComponent<AdsManger>();
  ads->BannerAdUnitId = "banner-scene";
  go->SetActive(true);
  Step(3);
  EXPECT_TRUE(sim_->HasSdkKey());
  EXPECT_EQ(ads->SdkKey, key);
  // The field itself holds the real key; reading it by name through the type registry gives only
  // the mask.
  EXPECT_EQ(engine::ReadField(*ads, "SdkKey"), engine::Value("***"));
  EXPECT_EQ(ads->InterstitialAdUnitId, "inter-build");
  EXPECT_EQ(ads->RewardedAdUnitId, "rewarded-build");
  EXPECT_EQ(ads->BannerAdUnitId, "banner-scene");
  EXPECT_TRUE(sim_->IsInterstitialReady("inter-build"));
  EXPECT_NE(sim_->Overlay().banner.label.find("banner-scene"), std::string::npos);
  EXPECT_FALSE(Logged("KEY42"));
  EXPECT_FALSE(Logged("no SDK key"));
  // The key cannot be set from a scene or a script.
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("AdsManger");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->FindField("SdkKey"), nullptr);
  EXPECT_TRUE(type->FindField("SdkKey")->readOnly);

  ads->HideBanner();
  EXPECT_FALSE(sim_->Overlay().banner.visible);
}

}  // namespace

namespace {

using Result = AdsManger::RewardedShowResult;

// One way a show can end: setup prepares the simulator, closeEarly presses the close button during
// the ad, and result and code are the expected answer. The code is 0 unless the show failed. setup
// is a plain function pointer, so its lambdas cannot capture, and name becomes part of the test's
// name, so it must be unique and free of spaces.
struct RewardedShowCase {
  const char* name;
  void (*setup)(AdSimulatorSettings&);
  bool closeEarly;
  Result result;
  int code;
};

class AdsMangerRewardedShowTest : public AdsMangerTest, public ::testing::WithParamInterface<RewardedShowCase> {};

// ShowRewardedAd answers every show once, and a reward only once the ad no
// longer covers the game.
TEST_P(AdsMangerRewardedShowTest, IsAnsweredOnceWhateverBecomesOfTheShow) {
  const RewardedShowCase& c = GetParam();
  AdSimulatorSettings s;
  c.setup(s);
  Simulator(s);
  AdsManger* ads = Started();
  struct Answer {
    Result result;
    int code;
    bool adShown;
  };
  std::vector<Answer> answers;
  // Whether an ad covers the game is sampled inside the answer itself; checking after the run
  // would prove nothing, as the ad is closed by then.
  ads->ShowRewardedAd([&](Result r, int code) { answers.push_back({r, code, sim_->IsShowingFullScreen()}); });
  // A second show asked for meanwhile is refused without touching the first.
  std::vector<Result> second;
  // A show that was already answered inside the call is no longer under way. The second request is
  // then left out, since it would start a new show instead of being refused.
  const bool underWay = ads->IsRewardedShowUnderWay();
  if (underWay) ads->ShowRewardedAd([&](Result r, int) { second.push_back(r); });
  if (c.closeEarly) {
    // Well before the ad's full second, so no reward has been earned.
    RunFor(0.3);
    ASSERT_TRUE(sim_->PressClose());
  }
  // Long enough for the 1 s ad, for a reward after its close and for the 2 s load retry, so a late
  // second answer would still be caught.
  RunFor(4.0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].result, c.result);
  EXPECT_EQ(answers[0].code, c.code);
  EXPECT_FALSE(answers[0].adShown);
  EXPECT_FALSE(ads->IsRewardedShowUnderWay());
  EXPECT_EQ(second, underWay ? std::vector<Result>{Result::Failed} : std::vector<Result>{});
}

// NoAdLoaded relies on Started() returning between the failed first load and its retry, when no
// rewarded ad is ready. ClosedEarly needs the ad that does not close by itself.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsMangerRewardedShowTest,
    ::testing::Values(
        RewardedShowCase{"RewardBeforeClose", [](AdSimulatorSettings&) {}, false, Result::Rewarded, 0},
        RewardedShowCase{"RewardAfterClose", [](AdSimulatorSettings& s) { s.reward = RewardTiming::AfterClose; }, false,
                         Result::Rewarded, 0},
        RewardedShowCase{"ClosedEarly", [](AdSimulatorSettings& s) { s.autoClose = -1; }, true, Result::Closed, 0},
        RewardedShowCase{"FailsToDisplay", [](AdSimulatorSettings& s) { s.displayFailures = 1; }, false, Result::Failed,
                         engine::AdSimulator::kDisplayFailed},
        RewardedShowCase{"ShowThrows", [](AdSimulatorSettings& s) { s.throwingShows = 1; }, false, Result::Failed,
                         AdsManger::kShowThrew},
        RewardedShowCase{"NoAdLoaded", [](AdSimulatorSettings& s) { s.rewardedLoadFailures = 1; }, false,
                         Result::Failed, AdsManger::kNoAdReady}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
