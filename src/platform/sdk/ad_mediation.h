// AdMediationSdk: the ad-mediation SDK as the game sees it — a key,
// initialisation, one banner, interstitial and rewarded ads, and their events.
//
// Contracts every binding keeps:
// - Calls and events happen on the main thread. Events are never raised from
//   inside the call that causes them; they arrive on a later frame (at the
//   binding's FrameBegin), as they would from a network SDK.
// - Every call and every event is traced as an "sdk" line (service "ads");
//   the SDK key is traced as "***" and never logged.
// - Show calls may throw (a broken SDK does); callers catch at their boundary.
// - An ad shown is consumed: it is no longer ready until loaded again.
//
// The engine's binding is reached with Of(engine); without an installed one
// it is the local simulator (ad_simulator.h), set up from the build settings
// and the environment.
#pragma once

#include <string>

#include "platform/core/engine_system.h"
#include "platform/sdk/ad_types.h"
#include "platform/sdk/sdk_event.h"

namespace engine {

class Engine;

class AdMediationSdk : public EngineSystem {
 public:
  static constexpr const char* kService = "ads";

  // The engine's binding, the simulator when none was installed.
  static AdMediationSdk& Of(Engine& engine);

  void SetSdkKey(const std::string& key);
  void InitializeSdk();
  bool IsInitialized() const { return DoIsInitialized(); }

  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);

  void LoadInterstitial(const std::string& adUnitId);
  bool IsInterstitialReady(const std::string& adUnitId);
  void ShowInterstitial(const std::string& adUnitId);

  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId);
  void ShowRewardedAd(const std::string& adUnitId);

  SdkEvent<SdkConfiguration> OnSdkInitializedEvent{kService, "OnSdkInitializedEvent"};

  SdkEvent<std::string> OnInterstitialLoadedEvent{kService, "OnInterstitialLoadedEvent"};
  SdkEvent<std::string, int> OnInterstitialLoadFailedEvent{kService, "OnInterstitialLoadFailedEvent"};
  SdkEvent<std::string> OnInterstitialDisplayedEvent{kService, "OnInterstitialDisplayedEvent"};
  SdkEvent<std::string, int> OnInterstitialAdFailedToDisplayEvent{kService, "OnInterstitialAdFailedToDisplayEvent"};
  SdkEvent<std::string> OnInterstitialHiddenEvent{kService, "OnInterstitialHiddenEvent"};

  SdkEvent<std::string> OnRewardedAdLoadedEvent{kService, "OnRewardedAdLoadedEvent"};
  SdkEvent<std::string, int> OnRewardedAdLoadFailedEvent{kService, "OnRewardedAdLoadFailedEvent"};
  SdkEvent<std::string, int> OnRewardedAdFailedToDisplayEvent{kService, "OnRewardedAdFailedToDisplayEvent"};
  SdkEvent<std::string> OnRewardedAdDisplayedEvent{kService, "OnRewardedAdDisplayedEvent"};
  SdkEvent<std::string> OnRewardedAdClickedEvent{kService, "OnRewardedAdClickedEvent"};
  SdkEvent<std::string> OnRewardedAdHiddenEvent{kService, "OnRewardedAdHiddenEvent"};
  SdkEvent<std::string, AdReward> OnRewardedAdReceivedRewardEvent{kService, "OnRewardedAdReceivedRewardEvent"};

  // Paid impressions of every ad format (the analytics SDK forwards them).
  SdkEvent<AdImpression> OnAdRevenuePaidEvent{kService, "OnAdRevenuePaidEvent"};

 protected:
  virtual void DoSetSdkKey(const std::string& key) = 0;
  virtual void DoInitializeSdk() = 0;
  virtual bool DoIsInitialized() const = 0;
  virtual void DoCreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void DoShowBanner(const std::string& adUnitId) = 0;
  virtual void DoHideBanner(const std::string& adUnitId) = 0;
  virtual void DoLoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool DoIsInterstitialReady(const std::string& adUnitId) = 0;
  virtual void DoShowInterstitial(const std::string& adUnitId) = 0;
  virtual void DoLoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool DoIsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void DoShowRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace engine
