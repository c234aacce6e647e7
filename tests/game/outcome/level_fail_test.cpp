// Fuel-out failure: the slow-motion stop on the fail menu, revives through
// the permission provider and its ads, and a grant during the fail sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "outcome/default_ads_provider.h"
#include "outcome/level_fail_controller.h"
#include "outcome/rewarded_ads_provider.h"
#include "outcome_fixture.h"
#include "platform/render/image_effects.h"
#include "platform/scene_io/type_registry.h"  // image_effects reflect inline
#include "platform/ui/canvas_group.h"

namespace {

using outcome_test::OutcomeFixture;
using Volant::AdShowResult;
using Volant::LevelFailController;
using Volant::RevivePermissionProvider;

// A provider that keeps the callback so the test decides the result.
class ScriptedAdsProvider : public Volant::AbstractAdsProvider {
 public:
  // Stores the callback without calling it, which leaves the request open until a test reports a
  // result.
  void ShowRewardedAd(ResultCallback resultCallback) override {
    ++shows;
    pending = std::move(resultCallback);
  }
  int shows = 0;
  ResultCallback pending;
};

class LevelFailTest : public OutcomeFixture {
 protected:
  // Gives the bloom known values before the step in which the controller starts, since those are
  // what it records as defaults and restores after a revive. The provider begins without an ads
  // provider and with the bypass unset.
  LevelFailTest() {
    bloom = Create("MainCamera")->AddComponent<engine::Bloom>();
    bloom->intensity = 0.4f;
    bloom->threshold = 0.9f;
    auto* menuObject = Create("FailMenu");
    menu = menuObject->AddComponent<engine::CanvasGroup>();
    menuObject->SetActive(false);
    fail = Create("LevelFail")->AddComponent<LevelFailController>();
    fail->levelFailMenu = menu;
    provider = Create("Revive")->AddComponent<RevivePermissionProvider>();
    Step();
  }

  static void RunOutOfFuel() { Volant::FuelController::OnFuelEmptyEvent.Raise(); }
  engine::Time& Time() { return Engine().time(); }
  // Real time from now until the game is frozen (time scale 0).
  double RunUntilFrozen(double maxS = 10) {
    // Measured in real time because game time itself slows down with the scale.
    double start = Time().RealTime();
    RunUntil([&] { return Time().TimeScale() == 0.0f; }, maxS);
    return Time().RealTime() - start;
  }

  engine::Bloom* bloom;
  engine::CanvasGroup* menu;
  LevelFailController* fail;
  RevivePermissionProvider* provider;
};

TEST_F(LevelFailTest, WaitsASecondThenEasesToAFreezeInAboutOneAndAHalfRealSeconds) {
  EXPECT_FLOAT_EQ(fail->DefaultBloomIntensity(), 0.4f);
  EXPECT_FLOAT_EQ(fail->DefaultBloomThreshold(), 0.9f);
  RunOutOfFuel();
  double failedAt = Time().RealTime();
  RunFor(0.95);
  EXPECT_EQ(Time().TimeScale(), 1.0f);
  EXPECT_FALSE(menu->gameObject().activeSelf());

  ASSERT_TRUE(RunUntil([&] { return menu->gameObject().activeSelf(); }, 1));
  EXPECT_NEAR(Time().RealTime() - failedAt, 1.0, 0.02);
  float lastAlpha = 0;
  bool alphaFollowsScale = true;
  double start = Time().RealTime();
  // Looks at every frame of the slow-down. The five-second limit ends the loop if the scale never
  // reaches 0.
  while (Time().TimeScale() > 0 && Time().RealTime() - start < 5) {
    EXPECT_LT(menu->alpha(), 1.0f);
    EXPECT_GE(menu->alpha(), lastAlpha);
    alphaFollowsScale &= std::fabs(menu->alpha() - (1 - Time().TimeScale())) < 1e-5f;
    // The physics step shrinks with the time scale: at half speed it is 0.01 instead of 0.02.
    EXPECT_NEAR(Time().FixedDeltaTime(), Time().TimeScale() * 0.02f, 1e-6f);
    lastAlpha = menu->alpha();
    Step();
  }
  EXPECT_TRUE(alphaFollowsScale);
  // An exponential ease at 1.5 per second falls to a tenth after ln(10) / 1.5, about 1.54 seconds.
  // The last stretch is then cut to a full stop.
  EXPECT_NEAR(Time().RealTime() - start, std::log(10.0) / 1.5, 0.1);
  EXPECT_EQ(Time().TimeScale(), 0.0f);
  EXPECT_EQ(menu->alpha(), 1.0f);
  // The physics step returns to its normal length although the scale is 0, so a revive does not
  // inherit a tiny one.
  EXPECT_EQ(Time().FixedDeltaTime(), 0.02f);
  EXPECT_GT(bloom->intensity, 1.9f);
  EXPECT_LT(bloom->threshold, 0.4f);
  EXPECT_FALSE(fail->IsFailSequenceRunning());
}

TEST_F(LevelFailTest, WithoutBloomTheGameFreezesOnTheMenuRightAfterTheWait) {
  Engine().Destroy(&bloom->gameObject());
  Step();
  // An unusual alpha that must survive: the ease would overwrite it, so finding 0.3 at the end
  // shows that it was skipped.
  menu->SetAlpha(0.3f);
  RunOutOfFuel();
  double frozenAfter = RunUntilFrozen();
  EXPECT_NEAR(frozenAfter, 1.0, 0.05);
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(menu->alpha(), 0.3f);
}

TEST_F(LevelFailTest, WithoutTheMenuOptionTheSceneReloadsInTheFrameOfTheEvent) {
  // The reload needs the active scene in the build list, and the builder only has to report
  // success.
  Engine().scenes().SetBuildList({{0, ActiveScene().name(), ""}});
  Engine().scenes().SetBuilder([](engine::Scene&, const engine::BuildScene&, std::string&) { return true; });
  fail->showLevelFailMenu = false;
  // Starts away from 1 to show that the reload path resets the scale.
  Time().SetTimeScale(0.5f);
  RunOutOfFuel();
  EXPECT_TRUE(Engine().scenes().HasPendingLoad());
  EXPECT_EQ(Time().TimeScale(), 1.0f);
}

TEST_F(LevelFailTest, BypassReviveGrantsAtTheEndOfTheRequestFrameAndEasesTheBloomBack) {
  provider->bypassAdsProvider = true;
  RunOutOfFuel();
  RunUntilFrozen();
  long long requestFrame = Time().FrameCount();
  provider->RequestRevive();
  // The request only schedules the grant, so nothing has changed yet in the calling code.
  EXPECT_EQ(grants, 0);
  Step();
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(grantedFrame, requestFrame + 1);  // the frame stepped right after the request
  EXPECT_EQ(Time().TimeScale(), 1.0f);
  EXPECT_FALSE(menu->gameObject().activeSelf());

  // 45 steps at 60 frames per second, then the recorded values exactly.
  Step(44);
  EXPECT_NE(bloom->threshold, 0.9f);
  Step(2);
  // Exact equality is intended: the ease ends by assigning the recorded values, not by coming
  // close to them.
  EXPECT_EQ(bloom->intensity, 0.4f);
  EXPECT_EQ(bloom->threshold, 0.9f);

  // The revive is not limited: a second empty tank fails again.
  RunOutOfFuel();
  RunUntilFrozen();
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_EQ(menu->alpha(), 1.0f);
}

TEST_F(LevelFailTest, AGrantWhileTheFailSequenceRunsEndsItAndLeavesTheGameRunning) {
  for (double grantAfter : {0.5, 1.6}) {  // in the 1 s wait, and while slowing
    SCOPED_TRACE(grantAfter);
    provider->bypassAdsProvider = true;
    RunOutOfFuel();
    RunFor(grantAfter);
    ASSERT_TRUE(fail->IsFailSequenceRunning());
    provider->RequestRevive();
    Step();
    EXPECT_FALSE(fail->IsFailSequenceRunning());
    // Longer than the wait and the slow-down together, about 2.5 seconds. A sequence that was
    // still alive would have frozen the game by then.
    RunFor(4);
    EXPECT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_EQ(Time().FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(menu->gameObject().activeSelf());
  }
}

// Only a finished ad grants a revive. The value 7 lies outside the named results and must pass
// without a grant or a log line.
TEST_F(LevelFailTest, AdResultsDecideTheGrant) {
  struct Case {
    AdShowResult result;
    int grants;
    const char* line;
    bool error;
  } cases[] = {
      {AdShowResult::Finished, 1, "The ad was successfully shown.", false},
      {AdShowResult::Skipped, 0, "The ad was skipped before reaching the end.", false},
      {AdShowResult::Failed, 0, "The ad failed to be shown.", true},
      {static_cast<AdShowResult>(7), 0, nullptr, false},
  };
  auto* ads = Create("Ads")->AddComponent<ScriptedAdsProvider>();
  provider->adsProvider = ads;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    grants = 0;
    ClearLog();
    provider->RequestRevive();
    ASSERT_TRUE(ads->pending);
    Step(3);
    EXPECT_EQ(grants, 0);  // nothing before the ad reports
    ads->pending(c.result);
    // No step is needed here: the grant comes from within the callback, unlike the bypass, which
    // waits for the end of the frame.
    EXPECT_EQ(grants, c.grants);
    if (c.line) {
      EXPECT_TRUE(Logged(c.line));
      EXPECT_EQ(Problems().size(), c.error ? 1u : 0u);
    } else {
      EXPECT_TRUE(LogLines().empty());
    }
  }
  // One ad per request: a skipped or failed result does not start another.
  EXPECT_EQ(ads->shows, 4);
}

TEST_F(LevelFailTest, TheDefaultProviderNeverAnswersAndALostProviderFallsBackToTheBypass) {
  auto* ads = Create("Ads")->AddComponent<Volant::DefaultAdsProvider>();
  provider->adsProvider = ads;
  RunOutOfFuel();
  RunUntilFrozen();
  provider->RequestRevive();
  Step(30);
  EXPECT_EQ(grants, 0);
  // With no answer from the provider the game stays frozen on the menu, with no timeout in these
  // 30 frames.
  EXPECT_EQ(Time().TimeScale(), 0.0f);

  // The reference to the destroyed provider now counts as unset, so the next request is granted
  // although bypassAdsProvider was not switched on.
  Engine().Destroy(&ads->gameObject());
  Step();
  provider->RequestRevive();
  Step();
  EXPECT_EQ(grants, 1);
}

TEST_F(LevelFailTest, TheAdServiceProviderReportsAFailureAtOnceWithoutTheService) {
  provider->adsProvider = Create("Ads")->AddComponent<Volant::RewardedAdsProvider>();
  provider->RequestRevive();
  Step(3);
  EXPECT_EQ(grants, 0);
  // The failure takes the same path as a failed ad, so the player stays on the menu without a
  // revive.
  EXPECT_TRUE(Logged("The ad failed to be shown."));
}

TEST_F(LevelFailTest, AnInactiveProviderDoesNotAnswerRequests) {
  provider->bypassAdsProvider = true;
  provider->SetEnabled(false);
  provider->RequestRevive();
  Step(3);
  EXPECT_EQ(grants, 0);
  // Disabling removes the subscription, so even with the bypass on there is nobody left to grant
  // the request.
  EXPECT_EQ(RevivePermissionProvider::OnReviveRequested.SubscriberCount(), 0);
}

}  // namespace
