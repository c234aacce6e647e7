// Test helpers for code that talks to the ad-mediation SDK: a log of every
// event the SDK raises, and a simulator that also records when loads were
// asked for (game time), so retry schedules can be measured.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdk/ad_simulator.h"

namespace test {

class AdEventLog {
 public:
  explicit AdEventLog(engine::AdMediationSdk& sdk) {
    using S = const std::string&;
    sdk.OnSdkInitializedEvent.Add(nullptr, [this](const engine::SdkConfiguration&) { Add("Initialized"); });
    sdk.OnInterstitialLoadedEvent.Add(nullptr, [this](S) { Add("InterLoaded"); });
    sdk.OnInterstitialLoadFailedEvent.Add(nullptr, [this](S, const int& c) { Add("InterLoadFailed", c); });
    sdk.OnInterstitialDisplayedEvent.Add(nullptr, [this](S) { Add("InterDisplayed"); });
    sdk.OnInterstitialAdFailedToDisplayEvent.Add(nullptr, [this](S, const int& c) { Add("InterDisplayFailed", c); });
    sdk.OnInterstitialHiddenEvent.Add(nullptr, [this](S) { Add("InterHidden"); });
    sdk.OnRewardedAdLoadedEvent.Add(nullptr, [this](S) { Add("RewardedLoaded"); });
    sdk.OnRewardedAdLoadFailedEvent.Add(nullptr, [this](S, const int& c) { Add("RewardedLoadFailed", c); });
    sdk.OnRewardedAdFailedToDisplayEvent.Add(nullptr, [this](S, const int& c) { Add("RewardedDisplayFailed", c); });
    sdk.OnRewardedAdDisplayedEvent.Add(nullptr, [this](S) { Add("RewardedDisplayed"); });
    sdk.OnRewardedAdClickedEvent.Add(nullptr, [this](S) { Add("RewardedClicked"); });
    sdk.OnRewardedAdHiddenEvent.Add(nullptr, [this](S) { Add("RewardedHidden"); });
    sdk.OnRewardedAdReceivedRewardEvent.Add(nullptr, [this](S, const engine::AdReward&) { Add("Reward"); });
    sdk.OnAdRevenuePaidEvent.Add(nullptr, [this](const engine::AdImpression& i) { Add("Impression:" + i.adFormat); });
  }

  // Events in order, "Name" or "Name:code".
  std::vector<std::string> events;
  // Events without impressions, for sequences that do not care about revenue.
  std::vector<std::string> WithoutImpressions() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.rfind("Impression", 0) != 0) out.push_back(e);
    return out;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name;
    return n;
  }
  void Clear() { events.clear(); }

 private:
  void Add(std::string name) { events.push_back(std::move(name)); }
  void Add(const std::string& name, int code) { events.push_back(name + ":" + std::to_string(code)); }
};

// The simulator, recording the game time of every load request.
class RecordingAdSimulator : public engine::AdSimulator {
 public:
  RecordingAdSimulator(engine::Engine& e, engine::AdSimulatorSettings s) : AdSimulator(e, s), engine_(e) {}
  std::vector<double> interstitialLoads;
  std::vector<double> rewardedLoads;

 protected:
  void DoLoadInterstitial(const std::string& id) override {
    interstitialLoads.push_back(engine_.time().GameTime());
    AdSimulator::DoLoadInterstitial(id);
  }
  void DoLoadRewardedAd(const std::string& id) override {
    rewardedLoads.push_back(engine_.time().GameTime());
    AdSimulator::DoLoadRewardedAd(id);
  }

 private:
  engine::Engine& engine_;
};

}  // namespace test
