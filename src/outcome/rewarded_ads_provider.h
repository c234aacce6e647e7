// RewardedAdsProvider: shows revive ads through the app's ad service.
//
// ShowRewardedAd asks AdsManger for a rewarded ad and reports Finished when
// the service grants the reward. Without a live ad service it reports Failed
// at once. An ad closed before its reward reports nothing (the service tells
// only of rewards), so the revive stays unanswered and may be asked for
// again; a new request replaces an unanswered one.
#pragma once

#include "outcome/abstract_ads_provider.h"

namespace Volant {

class RewardedAdsProvider : public AbstractAdsProvider {
 public:
  void ShowRewardedAd(ResultCallback resultCallback) override;

  bool HasPendingRequest() const { return static_cast<bool>(pending_); }

 private:
  void HandleReward();

  ResultCallback pending_;
};

}  // namespace Volant
