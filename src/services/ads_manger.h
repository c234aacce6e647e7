// AdsManger: the app-wide ad service over the ad-mediation SDK.
// The spelling "AdsManger" is part of the scene format: scene files name the type so.
//
// The first instance to load takes `instance`, applies the app's start-up
// settings (60 frames per second, screen kept awake, tilt control off —
// each failure ignored), survives scene loads and starts the SDK. A later
// copy removes its own component at once, leaving its object alone.
//
// Once the SDK is initialised it shows the banner and keeps one interstitial
// and one rewarded ad loaded: every close or display failure loads again at
// once; a failed load is retried after 2^min(6, n) seconds of real time for
// the n-th failure in a row (2, 4, … 64, 64 …); a successful load resets n.
// The retries run on real time so that a menu that freezes the game (the
// fail menu, which offers the rewarded ad) cannot stop them.
//
// ShowInter's callbacks wait, in order, for the next interstitial to close;
// ShowReward's callback waits for the next granted reward and replaces every
// pending callback of both kinds. Failures thrown by the SDK while showing are
// caught and logged as errors. Main thread only; the SDK delivers its events
// on the main thread.
//
// ShowRewardedAd is the form for a caller that must know the outcome of its
// show (the revive): it answers exactly once, and only once the ad no longer
// covers the screen, so the game never resumes under a full-screen ad.
//
// SdkKey is a credential: it is filled from SdkKeySource (environment or a key
// file outside the repository), cannot be set from a scene, and is published
// to the state dump only as "***". The ad-unit ids, when a scene leaves them
// empty, come from the build settings "bannerAdUnitId",
// "interstitialAdUnitId" and "rewardedAdUnitId".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/simple_action.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class AdMediationSdk;
template <typename T>
class TypeBuilder;
}  // namespace engine

class AdsManger : public engine::Behaviour {
 public:
  // A parameterless callback list: callbacks run in the order they were added.
  class OnRewardComplete {
   public:
    OnRewardComplete() = default;
    OnRewardComplete(const SimpleAction& action) {
      if (action) actions_.push_back(action);
    }
    OnRewardComplete& operator+=(const OnRewardComplete& other) {
      actions_.insert(actions_.end(), other.actions_.begin(), other.actions_.end());
      return *this;
    }
    void Invoke() const {
      for (const SimpleAction& a : actions_) a();
    }
    void Clear() { actions_.clear(); }
    int Count() const { return static_cast<int>(actions_.size()); }
    explicit operator bool() const { return !actions_.empty(); }

   private:
    std::vector<SimpleAction> actions_;
  };

  // The one live service: `AdsManger::instance.Get()` is null until the first
  // instance loads (and again once its engine is gone).
  static inline engine::Ref<AdsManger> instance;

  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;

  // Shows an interstitial and runs `callback` when it closes; does nothing
  // without a callback.
  void ShowInter(OnRewardComplete callback);
  // Shows a rewarded ad; `callback` runs when the reward is granted.
  void ShowReward(OnRewardComplete callback = {});

  enum class RewardedShowResult { Rewarded, Closed, Failed };
  // Error codes of a Failed answer that did not come from the SDK.
  static constexpr int kNoAdReady = -1;
  static constexpr int kShowUnderWay = -2;
  static constexpr int kShowThrew = -3;
  // Real seconds a closed ad may still deliver its reward (some networks
  // report it right after the close).
  static constexpr float kLateRewardWindow = 0.5f;
  using RewardedShowCallback = std::function<void(RewardedShowResult result, int errorCode)>;
  // Shows a rewarded ad and answers `done` exactly once: Rewarded when the ad
  // has closed after granting its reward, Closed when it closed without one,
  // Failed (with the SDK's display error code, or one of the codes above)
  // when no ad was ready, another such show is under way, the show threw or
  // the ad failed to display. The callbacks of ShowReward and ShowInter are
  // not touched.
  void ShowRewardedAd(RewardedShowCallback done);
  bool IsRewardedShowUnderWay() const { return static_cast<bool>(rewardedShow_.done); }
  void HideBanner();

  void LoadInterstitial();
  void LoadRewardedAd();

  int PendingInterCallbacks() const { return _interCompleteCallback.Count(); }
  bool HasRewardCallback() const { return static_cast<bool>(_rewardCompleteCallback); }
  // Seconds until the retry of the n-th failed load in a row.
  static float RetryDelay(int attempt);

  static void Reflect(engine::TypeBuilder<AdsManger>& t);

 protected:
  void OnLoaded() override;

 private:
  void ApplyStartupSettings();
  void Init();
  void HandleSdkInitialized();
  void SubscribeInterstitialHandlers();
  void SubscribeRewardedHandlers();
  void HandleInterstitialHidden();
  void HandleRewardReceived();
  enum class ShowAttempt { Shown, NotReady, Threw };
  // What the SDK throws is logged as an error (Threw).
  ShowAttempt ShowGuarded(bool rewarded);
  engine::Routine LoadAfter(float realSeconds, bool rewarded);
  engine::Routine AwaitLateReward();
  void EndRewardedShow(RewardedShowResult result, int errorCode);

  struct RewardedShow {
    RewardedShowCallback done;
    bool rewarded = false;
  };
  RewardedShow rewardedShow_;

  engine::AdMediationSdk* sdk_ = nullptr;
  OnRewardComplete _rewardCompleteCallback;
  OnRewardComplete _interCompleteCallback;
};
