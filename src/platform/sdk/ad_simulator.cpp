/*
 * Plays the part of an ad network locally, with timed answers and configurable failures. Calls
 * change slot, banner or showing state and queue their events through Deliver; FrameBegin later
 * raises the due ones and then advances the ad on screen. Interstitial and rewarded ads share
 * Load, Show and Close, and differ in their slots, events and reward. At most one full-screen ad
 * is active at a time, and Overlay turns the current state into what is to be drawn.
 */
#include "platform/sdk/ad_simulator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/sdk_key.h"

namespace engine {

namespace {
constexpr const char* kNetwork = "Local simulator";

AdImpression Impression(const std::string& adUnitId, const char* format, double revenue) {
  return AdImpression{adUnitId, format, kNetwork, revenue};
}
}  // namespace

// Seeding the generator from the settings makes the sequence of fill results repeatable for the
// same order of loads.
AdSimulator::AdSimulator(Engine& engine, AdSimulatorSettings settings)
    : engine_(engine), settings_(settings), fill_(settings.seed) {}

double AdSimulator::Now() const {
  return engine_.time().RealTime();
}

void AdSimulator::Deliver(double delay, std::function<void()> fire) {
  // A delay of 0 still waits for a FrameBegin, since only that drains the queue. The running order
  // number separates deliveries due at the same time.
  queue_.push_back(Delivery{Now() + delay, nextOrder_++, std::move(fire)});
}

void AdSimulator::FrameBegin() {
  const double now = Now();
  // Nothing due is the common frame: it must not allocate.
  bool anyDue = std::any_of(queue_.begin(), queue_.end(), [now](const Delivery& d) { return d.at <= now; });
  // Due events go out before the showing ad advances, so a reward or close that falls due in this
  // frame is announced on a later one.
  if (anyDue) DeliverDue(now);
  UpdateShowing(now);
}

// What is due is taken out first: answers queued by the handlers arrive on a
// later frame, never inside the raise that caused them.
void AdSimulator::DeliverDue(double now) {
  std::vector<Delivery> due;
  // Deliveries not yet due stay in front. With now = 2 and times 1, 3, 2, the queue keeps 3 while
  // 1 and 2 move to the due list.
  auto split = std::stable_partition(queue_.begin(), queue_.end(), [now](const Delivery& d) { return d.at > now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
  queue_.erase(split, queue_.end());
  // std::sort does not keep equal elements in place, so the order number is needed to raise
  // same-time events as they were queued.
  std::sort(due.begin(), due.end(),
            [](const Delivery& a, const Delivery& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  for (Delivery& d : due) d.fire();
}

void AdSimulator::UpdateShowing(double now) {
  if (!showing_.active) return;
  double elapsed = now - showing_.shownAt;
  // The flag makes this step run once per showing, on the first frame at or past the ad's
  // duration.
  if (!showing_.countdownDone && elapsed >= settings_.adDuration) {
    showing_.countdownDone = true;
    if (showing_.kind == Kind::Rewarded && settings_.reward == RewardTiming::BeforeClose) GrantReward();
  }
  // A negative autoClose leaves the ad open until PressClose. With a duration of 5 and autoClose
  // of 2 it closes 7 seconds after being shown. If one long frame passes both limits, the reward
  // is still queued ahead of the hidden event.
  if (showing_.countdownDone && settings_.autoClose >= 0 && elapsed >= settings_.adDuration + settings_.autoClose)
    Close();
}

void AdSimulator::DoSetSdkKey(const std::string& key) {
  key_ = key;
}

void AdSimulator::DoInitializeSdk() {
  // Repeated calls are ignored, both while the answer is pending and afterwards, so the
  // initialised event is queued once.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  // The key affects only the log; initialisation goes ahead with an empty or odd one.
  if (key_.empty())
    Log::Info(std::string("ad simulator: no SDK key is set (") + SdkKeySource::kEnvironmentVariable +
              "); running without one");
  else if (!SdkKeySource::LooksValid(key_))
    Log::Warning("ad simulator: the SDK key is not 86 letters, digits or hyphens; running anyway");
  Deliver(settings_.initLatency, [this] {
    initializing_ = false;
    initialized_ = true;
    OnSdkInitializedEvent.Raise(SdkConfiguration{"ZZ", true});
  });
}

void AdSimulator::DoCreateBanner(const std::string& adUnitId, BannerPosition position) {
  // Creating a banner again for the same ad unit replaces it, hidden and at the new position.
  banners_[adUnitId] = Banner{position, false};
}

void AdSimulator::DoShowBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Log::Warning("ad simulator: ShowBanner before CreateBanner for ad unit '" + adUnitId + "'");
    return;
  }
  // Only the change from hidden to visible counts as an impression; hiding and showing again pays
  // once more.
  if (it->second.visible) return;
  it->second.visible = true;
  Deliver(0, [this, adUnitId] { OnAdRevenuePaidEvent.Raise(Impression(adUnitId, "BANNER", 0.0005)); });
}

void AdSimulator::DoHideBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it != banners_.end()) it->second.visible = false;
}

void AdSimulator::Load(Kind kind, const std::string& adUnitId) {
  SlotState& slot = Slots(kind)[adUnitId];
  if (slot == SlotState::Loading) return;  // one load in flight per ad unit, as the SDK does
  const bool inter = kind == Kind::Interstitial;
  // The outcome is settled now and reported after the latency. The checks run in order, so a load
  // before initialisation uses up neither a forced failure nor a random draw.
  int error = 0;
  int& forced = inter ? settings_.interstitialLoadFailures : settings_.rewardedLoadFailures;
  if (!initialized_) {
    error = kNotInitialized;
  } else if (forced > 0) {
    --forced;
    error = kNetworkError;
  } else if (std::uniform_real_distribution<double>(0.0, 1.0)(fill_) >= settings_.fillRate) {
    error = kNoFill;
  }
  // A slot that was Ready also stops being ready until the new answer arrives.
  slot = SlotState::Loading;
  Deliver(settings_.loadLatency, [this, kind, inter, adUnitId, error] {
    // The slot is updated before the event, so a handler sees the new state; after a failure it
    // can load again at once without being turned away as already loading.
    Slots(kind)[adUnitId] = error ? SlotState::Empty : SlotState::Ready;
    if (inter) {
      if (error)
        OnInterstitialLoadFailedEvent.Raise(adUnitId, error);
      else
        OnInterstitialLoadedEvent.Raise(adUnitId);
    } else {
      if (error)
        OnRewardedAdLoadFailedEvent.Raise(adUnitId, error);
      else
        OnRewardedAdLoadedEvent.Raise(adUnitId);
    }
  });
}

void AdSimulator::Show(Kind kind, const std::string& adUnitId) {
  const bool inter = kind == Kind::Interstitial;
  // A forced throw comes before the slot is touched, so a loaded ad remains ready for another try.
  if (settings_.throwingShows > 0) {
    --settings_.throwingShows;
    throw std::runtime_error(std::string("ad simulator: the ") + (inter ? "interstitial" : "rewarded") +
                             " show call failed");
  }
  auto failToDisplay = [&](int code) {
    // The delivery copies the ad unit and code because it runs after Show has returned.
    Deliver(0, [this, inter, adUnitId, code] {
      if (inter)
        OnInterstitialAdFailedToDisplayEvent.Raise(adUnitId, code);
      else
        OnRewardedAdFailedToDisplayEvent.Raise(adUnitId, code);
    });
  };
  SlotState& slot = Slots(kind)[adUnitId];
  if (slot != SlotState::Ready) return failToDisplay(kNotReady);
  // Checked before the slot is emptied, so an ad refused because another is on screen stays
  // loaded.
  if (showing_.active) return failToDisplay(kAlreadyShowing);
  slot = SlotState::Empty;  // a shown ad is consumed, whether it displays or not
  if (settings_.displayFailures > 0) {
    --settings_.displayFailures;
    return failToDisplay(kDisplayFailed);
  }
  showing_ = Showing{true, kind, adUnitId, Now(), false, false};
  Deliver(0, [this, inter, adUnitId] {
    if (inter)
      OnInterstitialDisplayedEvent.Raise(adUnitId);
    else
      OnRewardedAdDisplayedEvent.Raise(adUnitId);
    OnAdRevenuePaidEvent.Raise(Impression(adUnitId, inter ? "INTER" : "REWARDED", inter ? 0.01 : 0.02));
  });
}

void AdSimulator::GrantReward() {
  // Limits this path to one reward per showing.
  if (showing_.rewardGranted) return;
  showing_.rewardGranted = true;
  // Copied because showing_ may describe another ad by the time the event is raised.
  std::string adUnitId = showing_.adUnitId;
  Deliver(0, [this, adUnitId] { OnRewardedAdReceivedRewardEvent.Raise(adUnitId, AdReward{"coins", 1}); });
}

void AdSimulator::Close() {
  if (!showing_.active) return;
  std::string adUnitId = showing_.adUnitId;
  const bool inter = showing_.kind == Kind::Interstitial;
  // A rewarded ad closed before its countdown ends earns nothing.
  const bool rewardAfter = !inter && showing_.countdownDone && settings_.reward == RewardTiming::AfterClose;
  // Cleared before the hidden event goes out, so its handler can show the next ad.
  showing_.active = false;
  Deliver(0, [this, inter, adUnitId] {
    if (inter)
      OnInterstitialHiddenEvent.Raise(adUnitId);
    else
      OnRewardedAdHiddenEvent.Raise(adUnitId);
  });
  // Queued after the hidden event, so the reward reaches handlers second.
  if (rewardAfter) {
    Deliver(0, [this, adUnitId] { OnRewardedAdReceivedRewardEvent.Raise(adUnitId, AdReward{"coins", 1}); });
  }
}

bool AdSimulator::PressClose() {
  if (!showing_.active) return false;
  Close();
  return true;
}

bool AdSimulator::ClickAd() {
  if (!showing_.active) return false;
  // Interstitials have no click event, so a click on one is accepted without raising anything.
  if (showing_.kind == Kind::Rewarded) {
    std::string adUnitId = showing_.adUnitId;
    Deliver(0, [this, adUnitId] { OnRewardedAdClickedEvent.Raise(adUnitId); });
  }
  return true;
}

void AdSimulator::DoLoadInterstitial(const std::string& adUnitId) {
  Load(Kind::Interstitial, adUnitId);
}
void AdSimulator::DoLoadRewardedAd(const std::string& adUnitId) {
  Load(Kind::Rewarded, adUnitId);
}
void AdSimulator::DoShowInterstitial(const std::string& adUnitId) {
  Show(Kind::Interstitial, adUnitId);
}
void AdSimulator::DoShowRewardedAd(const std::string& adUnitId) {
  Show(Kind::Rewarded, adUnitId);
}

bool AdSimulator::DoIsInterstitialReady(const std::string& adUnitId) {
  // Uses find rather than operator[], so asking about an unknown ad unit adds no slot.
  auto it = interstitials_.find(adUnitId);
  return it != interstitials_.end() && it->second == SlotState::Ready;
}

bool AdSimulator::DoIsRewardedAdReady(const std::string& adUnitId) {
  auto it = rewarded_.find(adUnitId);
  return it != rewarded_.end() && it->second == SlotState::Ready;
}

AdOverlay AdSimulator::Overlay() const {
  AdOverlay o;
  for (const auto& [id, banner] : banners_) {
    // Only the first visible banner met is drawn; the loop stops there.
    if (!banner.visible) continue;
    // A 320×50 strip on a 1280×720 reference screen, centred horizontally.
    o.banner.visible = true;
    o.banner.width = 0.25f;
    o.banner.height = 50.0f / 720.0f;
    // Positions are fractions of the screen: x is 0.5 - 0.125 = 0.375, and a bottom banner starts
    // at about 1 - 0.069 = 0.931.
    o.banner.x = 0.5f - o.banner.width / 2;
    o.banner.y = banner.position == BannerPosition::TopCenter ? 0.0f : 1.0f - o.banner.height;
    o.banner.label = "Test banner" + (id.empty() ? std::string() : " · " + id);
    break;
  }
  if (!showing_.active) return o;
  o.fullScreen = true;
  o.rewarded = showing_.kind == Kind::Rewarded;
  o.title = o.rewarded ? "Test rewarded ad" : "Test interstitial";
  if (!showing_.countdownDone) {
    // Rounds up, so 3.8 seconds left reads "4 s". The minimum of 1 covers a moment when time has
    // run out but FrameBegin has not yet marked the countdown done.
    int left = static_cast<int>(std::ceil(settings_.adDuration - (Now() - showing_.shownAt)));
    o.countdown = (o.rewarded ? "Reward in " : "Closes in ") + std::to_string(std::max(left, 1)) + " s";
  }
  o.closeLabel = o.rewarded && !showing_.countdownDone ? "Close (no reward)" : "Close";
  return o;
}

}  // namespace engine
