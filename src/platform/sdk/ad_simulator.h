// AdSimulator: a local stand-in for the ad-mediation SDK that a player or a
// developer can use. It keeps the SDK's contracts (ad_mediation.h): answers
// arrive on later frames after a latency in real time, shown ads are
// consumed, every call and event is traced.
//
// What it simulates (see ad_simulator_settings.h for the knobs):
// - loads that fill, fail in a row on purpose, or miss by a fill rate;
// - a banner, drawn as a labelled strip (Overlay().banner) once a window
//   draws the overlay (the simulator is a ScreenLayer: the UI pass draws it
//   over everything, and while a full-screen ad is shown the window gives
//   it the presses: the close control or Escape closes, elsewhere clicks);
// - interstitial and rewarded ads as full-screen overlays with a countdown
//   and a close control; the reward is granted when the countdown ends, before
//   or after the close as configured; closing a rewarded ad early forfeits it;
// - display failures and show calls that throw.
// Error codes: kNoFill for a load that did not fill, kNetworkError for a load
// failed on purpose, kNotInitialized for a load before initialisation,
// kDisplayFailed, kNotReady and kAlreadyShowing for shows.
//
// The close and click controls are PressClose() and ClickAd(); headless runs
// reach them through the script step {"ads": "close"} or {"ads": "click"}.
// Real time drives the countdown, so ads run on while the game is frozen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/ad_simulator_settings.h"
#include "platform/ui/screen_layer.h"

namespace engine {

class Engine;

// What a window draws for the simulator, in screen fractions (0,0 top left).
struct AdOverlay {
  struct Strip {
    bool visible = false;
    float x = 0, y = 0, width = 0, height = 0;
    std::string label;
  };
  Strip banner;
  bool fullScreen = false;
  bool rewarded = false;
  std::string title;
  std::string countdown;   // "Reward in 3 s", "Closes in 2 s", "" when done
  std::string closeLabel;  // the close control's text
};

class AdSimulator : public AdMediationSdk, public ScreenLayer {
 public:
  static constexpr int kNoFill = 204;
  static constexpr int kNetworkError = -1009;
  static constexpr int kNotInitialized = -5001;
  static constexpr int kDisplayFailed = -23;
  static constexpr int kNotReady = -24;
  static constexpr int kAlreadyShowing = -25;

  AdSimulator(Engine& engine, AdSimulatorSettings settings);

  // Changes take effect from the next call they concern.
  AdSimulatorSettings& Settings() { return settings_; }
  bool HasSdkKey() const { return !key_.empty(); }

  // The player's controls on the full-screen ad; false when none is shown.
  bool PressClose();
  bool ClickAd();
  bool IsShowingFullScreen() const { return showing_.active; }
  AdOverlay Overlay() const;

  void FrameBegin() override;

  void AppendShapes(int width, int height, float pixelRatio, std::vector<ScreenShape>& out) const override;
  bool HoldsScreen() const override { return IsShowingFullScreen(); }
  bool Press(Vector2 p, int width, int height, float pixelRatio) override;
  void Escape() override { PressClose(); }

 protected:
  void DoSetSdkKey(const std::string& key) override;
  void DoInitializeSdk() override;
  bool DoIsInitialized() const override { return initialized_; }
  void DoCreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void DoShowBanner(const std::string& adUnitId) override;
  void DoHideBanner(const std::string& adUnitId) override;
  void DoLoadInterstitial(const std::string& adUnitId) override;
  bool DoIsInterstitialReady(const std::string& adUnitId) override;
  void DoShowInterstitial(const std::string& adUnitId) override;
  void DoLoadRewardedAd(const std::string& adUnitId) override;
  bool DoIsRewardedAdReady(const std::string& adUnitId) override;
  void DoShowRewardedAd(const std::string& adUnitId) override;

 private:
  enum class Kind { Interstitial, Rewarded };
  enum class SlotState { Empty, Loading, Ready };
  struct Banner {
    BannerPosition position = BannerPosition::TopCenter;
    bool visible = false;
  };
  struct Showing {
    bool active = false;
    Kind kind = Kind::Interstitial;
    std::string adUnitId;
    double shownAt = 0;
    bool countdownDone = false;
    bool rewardGranted = false;
  };
  struct Delivery {
    double at;
    std::uint64_t order;
    std::function<void()> fire;
  };

  double Now() const;
  void Deliver(double delay, std::function<void()> fire);
  void DeliverDue(double now);
  void UpdateShowing(double now);
  void Load(Kind kind, const std::string& adUnitId);
  void Show(Kind kind, const std::string& adUnitId);
  void Close();
  void GrantReward();
  std::map<std::string, SlotState>& Slots(Kind kind) { return kind == Kind::Interstitial ? interstitials_ : rewarded_; }

  Engine& engine_;
  AdSimulatorSettings settings_;
  std::mt19937 fill_;
  std::string key_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::map<std::string, Banner> banners_;
  std::map<std::string, SlotState> interstitials_;
  std::map<std::string, SlotState> rewarded_;
  Showing showing_;
  std::vector<Delivery> queue_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
