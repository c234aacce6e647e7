// RewardedAdsProvider: shows revive ads through the app's ad service.
//
// Every ShowRewardedAd call is answered exactly once:
// - Finished when the ad granted its reward and has closed (never while it
//   still covers the screen, so the game does not resume under it);
// - Skipped when it closed without a reward;
// - Failed at once when there is no live ad service, no ad is ready (the
//   service keeps retrying its loads) or another show is under way, and when
//   the ad fails to display or the show throws. A display failure is logged
//   as "VOLANT RewardedAdsProvider: the rewarded ad failed to display with
//   error code: N".
#pragma once

#include "outcome/abstract_ads_provider.h"

namespace Volant {

class RewardedAdsProvider : public AbstractAdsProvider {
 public:
  void ShowRewardedAd(ResultCallback resultCallback) override;
};

}  // namespace Volant
