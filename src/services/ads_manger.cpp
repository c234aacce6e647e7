/*
 * Keeps ads loaded ahead of need and reports how their shows end. OnLoaded fills in the ids and
 * starts the SDK; once that reports back, the banner is shown, the handlers are subscribed and the
 * first ads are requested. An ad is loaded again after it was dismissed or failed to display, and
 * after a growing wait when loading failed. Rewarded shows have two entries, ShowReward, whose
 * callback runs only on a reward, and ShowRewardedAd, whose callback is also told of failure and
 * closing; both go through ShowGuarded, and the outcome arrives later through the SDK's events.
 */
#include "services/ads_manger.h"

#include <algorithm>

#include "flight/controls_prefs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/build_settings.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/sdk_guard.h"
#include "platform/sdk/sdk_key.h"

namespace {
constexpr int kTargetFrameRate = 60;
constexpr int kMaxBackoffExponent = 6;

// A value set on the component wins; the build setting only fills a blank.
void FillFromBuild(std::string& field, const char* key) {
  if (field.empty()) field = engine::BuildSettings::GetString(key);
}
}  // namespace

// Doubles with each failure: attempt 1 waits 2 seconds, attempt 3 waits 8, and from attempt 6 on
// it stays at 64. The clamp also keeps the shift valid for a negative count.
float AdsManger::RetryDelay(int attempt) {
  return static_cast<float>(1 << std::clamp(attempt, 0, kMaxBackoffExponent));
}

void AdsManger::OnLoaded() {
  // A second copy removes itself before it touches any setting. The object may be gone after this
  // call, so nothing of it is used again.
  if (instance) {
    engine().DestroyImmediate(this);
    return;
  }
  ApplyStartupSettings();
  instance = this;
  engine().MarkPersistent(gameObject());
  if (SdkKey.empty()) SdkKey = engine::SdkKeySource::AdsSdkKey();
  FillFromBuild(BannerAdUnitId, "bannerAdUnitId");
  FillFromBuild(InterstitialAdUnitId, "interstitialAdUnitId");
  FillFromBuild(RewardedAdUnitId, "rewardedAdUnitId");
  // Comes last: it passes on the key, and the initialised handler uses the ad unit ids filled in
  // above.
  Init();
}

void AdsManger::ApplyStartupSettings() {
  // The service starts whatever a start-up step throws.
  engine::SdkGuarded("setting the target frame rate", [&] { engine().SetTargetFrameRate(kTargetFrameRate); });
  // Each step has a guard of its own, so a throw in one doesn't skip the next.
  engine::SdkGuarded("keeping the screen awake", [&] { engine().SetScreenSleep(false); });
  engine::SdkGuarded("turning tilt off", [] { ControlsPrefs::IsTiltEnabled(false); });
}

void AdsManger::Init() {
  sdk_ = &engine::AdMediationSdk::Of(engine());
  // Subscribed before InitializeSdk, so an event raised during that call isn't missed.
  sdk_->OnSdkInitializedEvent.Add(this, [this](const engine::SdkConfiguration&) { HandleSdkInitialized(); });
  sdk_->SetSdkKey(SdkKey);
  sdk_->InitializeSdk();
}

void AdsManger::HandleSdkInitialized() {
  engine::Log::Info("Ads SDK initialised");
  sdk_->CreateBanner(BannerAdUnitId, engine::BannerPosition::TopCenter);
  sdk_->ShowBanner(BannerAdUnitId);
  // Handlers go in before the load, so its result can't arrive unheard.
  SubscribeInterstitialHandlers();
  LoadInterstitial();
  SubscribeRewardedHandlers();
  LoadRewardedAd();
}

void AdsManger::SubscribeInterstitialHandlers() {
  sdk_->OnInterstitialLoadedEvent.Add(this, [this](const std::string&) {
    engine::Log::Info("Interstitial loaded");
    // The next failure starts again at the shortest wait.
    interstitialRetryAttempt = 0;
  });
  sdk_->OnInterstitialLoadFailedEvent.Add(this, [this](const std::string&, const int& code) {
    engine::Log::Info("Interstitial failed to load with error code: " + std::to_string(code));
    // Counted before the delay is worked out, so the first failure waits 2 seconds, not 1.
    ++interstitialRetryAttempt;
    StartRoutine(LoadAfter(RetryDelay(interstitialRetryAttempt), false));
  });
  sdk_->OnInterstitialAdFailedToDisplayEvent.Add(this, [this](const std::string&, const int& code) {
    engine::Log::Info("Interstitial failed to display with error code: " + std::to_string(code));
    LoadInterstitial();
  });
  sdk_->OnInterstitialHiddenEvent.Add(this, [this](const std::string&) { HandleInterstitialHidden(); });
}

void AdsManger::SubscribeRewardedHandlers() {
  sdk_->OnRewardedAdLoadedEvent.Add(this, [this](const std::string&) {
    engine::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  });
  sdk_->OnRewardedAdLoadFailedEvent.Add(this, [this](const std::string&, const int& code) {
    engine::Log::Info("Rewarded ad failed to load with error code: " + std::to_string(code));
    ++rewardedRetryAttempt;
    StartRoutine(LoadAfter(RetryDelay(rewardedRetryAttempt), true));
  });
  sdk_->OnRewardedAdFailedToDisplayEvent.Add(this, [this](const std::string&, const int& code) {
    engine::Log::Info("Rewarded ad failed to display with error code: " + std::to_string(code));
    // `done` is empty when the show came from ShowReward, and then there is nobody to answer.
    if (rewardedShow_.done) EndRewardedShow(RewardedShowResult::Failed, code);
    LoadRewardedAd();
  });
  sdk_->OnRewardedAdDisplayedEvent.Add(this, [](const std::string&) { engine::Log::Info("Rewarded ad displayed"); });
  sdk_->OnRewardedAdClickedEvent.Add(this, [](const std::string&) { engine::Log::Info("Rewarded ad clicked"); });
  sdk_->OnRewardedAdHiddenEvent.Add(this, [this](const std::string&) {
    engine::Log::Info("Rewarded ad dismissed");
    if (rewardedShow_.done) {
      // The reward may be reported after the ad has closed, so a show without one yet isn't
      // answered as closed until a grace period has passed.
      if (rewardedShow_.rewarded)
        EndRewardedShow(RewardedShowResult::Rewarded, 0);
      else
        StartRoutine(AwaitLateReward());
    }
    LoadRewardedAd();
  });
  sdk_->OnRewardedAdReceivedRewardEvent.Add(
      this, [this](const std::string&, const engine::AdReward&) { HandleRewardReceived(); });
}

void AdsManger::HandleInterstitialHidden() {
  engine::Log::Info("Interstitial dismissed");
  // The list is taken before the callbacks run: a callback that asks for the
  // next interstitial waits for that one instead of being dropped.
  OnRewardComplete callbacks = std::move(_interCompleteCallback);
  // A moved-from list isn't guaranteed to be empty, so it is cleared before the callbacks can add
  // to it.
  _interCompleteCallback.Clear();
  callbacks.Invoke();
  LoadInterstitial();
}

void AdsManger::HandleRewardReceived() {
  OnRewardComplete callback = std::move(_rewardCompleteCallback);
  // Emptied before the call, so a callback that sets the next one doesn't lose it.
  _rewardCompleteCallback.Clear();
  callback.Invoke();
  if (rewardedShow_.done) rewardedShow_.rewarded = true;
}

// One routine for both kinds of ad; `rewarded` picks which is loaded after the wait.
engine::Routine AdsManger::LoadAfter(float realSeconds, bool rewarded) {
  co_await engine::WaitRealtime(realSeconds);
  if (rewarded)
    LoadRewardedAd();
  else
    LoadInterstitial();
}

engine::Routine AdsManger::AwaitLateReward() {
  co_await engine::WaitRealtime(kLateRewardWindow);
  // Checked again after the wait, as the show may have been answered meanwhile. A reward that came
  // during the wait has set `rewarded`. Until then the show counts as under way and a new request
  // is refused.
  if (rewardedShow_.done)
    EndRewardedShow(rewardedShow_.rewarded ? RewardedShowResult::Rewarded : RewardedShowResult::Closed, 0);
}

void AdsManger::EndRewardedShow(RewardedShowResult result, int errorCode) {
  // Taken first: the answer may ask for the next show.
  RewardedShowCallback done = std::move(rewardedShow_.done);
  // Reset before `done` runs; otherwise a ShowRewardedAd made from inside it would be refused as
  // already under way.
  rewardedShow_ = {};
  if (done) done(result, errorCode);
}

// An empty callback is ignored and no ad is shown. While a show is unanswered, a second request
// fails at once and leaves the first alone.
void AdsManger::ShowRewardedAd(RewardedShowCallback done) {
  if (!done) return;
  if (rewardedShow_.done) {
    done(RewardedShowResult::Failed, kShowUnderWay);
    return;
  }
  // Stored before the SDK is called, so events raised during the call find it.
  rewardedShow_ = RewardedShow{std::move(done), false};
  switch (ShowGuarded(true)) {
    // Not an answer yet: the hidden or failed-to-display handler gives it later.
    case ShowAttempt::Shown:
      break;
    case ShowAttempt::NotReady:
      EndRewardedShow(RewardedShowResult::Failed, kNoAdReady);
      break;
    case ShowAttempt::Threw:
      EndRewardedShow(RewardedShowResult::Failed, kShowThrew);
      break;
  }
}

void AdsManger::LoadInterstitial() {
  // sdk_ is null until Init has run, and this can be called from outside before that.
  if (sdk_) sdk_->LoadInterstitial(InterstitialAdUnitId);
}

void AdsManger::LoadRewardedAd() {
  if (sdk_) sdk_->LoadRewardedAd(RewardedAdUnitId);
}

// `attempt` stays Shown unless the ad isn't ready. The readiness check runs inside the guard too,
// so a throw from it or from the show gives Threw, whatever `attempt` holds.
AdsManger::ShowAttempt AdsManger::ShowGuarded(bool rewarded) {
  if (!sdk_) return ShowAttempt::NotReady;
  ShowAttempt attempt = ShowAttempt::Shown;
  const bool ran =
      engine::SdkGuarded(rewarded ? "the ad SDK showing a rewarded ad" : "the ad SDK showing an interstitial", [&] {
        if (rewarded) {
          if (!sdk_->IsRewardedAdReady(RewardedAdUnitId)) {
            attempt = ShowAttempt::NotReady;
            return;
          }
          sdk_->ShowRewardedAd(RewardedAdUnitId);
        } else {
          if (!sdk_->IsInterstitialReady(InterstitialAdUnitId)) {
            attempt = ShowAttempt::NotReady;
            return;
          }
          sdk_->ShowInterstitial(InterstitialAdUnitId);
        }
      });
  return ran ? attempt : ShowAttempt::Threw;
}

// The callback is kept even when no ad can be shown: it waits until an interstitial is dismissed,
// along with others added meanwhile, unless ShowReward clears the list first.
void AdsManger::ShowInter(OnRewardComplete callback) {
  if (!callback) return;
  _interCompleteCallback += callback;
  ShowGuarded(false);
}

// A new callback replaces the waiting one and also drops the waiting interstitial callbacks. An
// empty one leaves both as they are, and the ad is still shown.
void AdsManger::ShowReward(OnRewardComplete callback) {
  if (callback) {
    _rewardCompleteCallback.Clear();
    _interCompleteCallback.Clear();
    _rewardCompleteCallback = std::move(callback);
  }
  ShowGuarded(true);
}

void AdsManger::HideBanner() {
  if (sdk_) sdk_->HideBanner(BannerAdUnitId);
}

void AdsManger::Reflect(engine::TypeBuilder<AdsManger>& t) {
  t.Field("InterstitialAdUnitId", &AdsManger::InterstitialAdUnitId);
  t.Field("RewardedAdUnitId", &AdsManger::RewardedAdUnitId);
  t.Field("BannerAdUnitId", &AdsManger::BannerAdUnitId);
  // Never the key itself: only whether one is set.
  t.ReadOnly("SdkKey", [](const AdsManger& a) { return std::string(a.SdkKey.empty() ? "" : "***"); });
  // A count of 3 means three failed loads since the last success, the latest followed by a wait of
  // 8 seconds.
  t.ReadOnly("interstitialRetryAttempt", [](const AdsManger& a) { return a.interstitialRetryAttempt; });
  t.ReadOnly("rewardedRetryAttempt", [](const AdsManger& a) { return a.rewardedRetryAttempt; });
  t.ReadOnly("pendingInterCallbacks", [](const AdsManger& a) { return a.PendingInterCallbacks(); });
  t.ReadOnly("rewardCallbackPending", [](const AdsManger& a) { return a.HasRewardCallback(); });
  t.Operation("HideBanner", &AdsManger::HideBanner);
  t.Operation("LoadInterstitial", &AdsManger::LoadInterstitial);
  t.Operation("LoadRewardedAd", &AdsManger::LoadRewardedAd);
}
