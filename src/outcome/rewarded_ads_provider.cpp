/*
 * Keeps one result callback between the ad request and the reward, then calls it once.
 */
#include "outcome/rewarded_ads_provider.h"

#include <utility>

#include "services/ads_manger.h"

namespace Volant {

void RewardedAdsProvider::ShowRewardedAd(ResultCallback resultCallback) {
  AdsManger* ads = AdsManger::instance.Get();
  if (!ads) {
    if (resultCallback) resultCallback(AdShowResult::Failed);
    return;
  }
  pending_ = std::move(resultCallback);
  ads->ShowReward(SimpleAction::Of<&RewardedAdsProvider::HandleReward>(this));
}

void RewardedAdsProvider::HandleReward() {
  // Emptied before the call, so a callback that asks again keeps its new entry.
  ResultCallback done = std::move(pending_);
  pending_ = nullptr;
  if (done) done(AdShowResult::Finished);
}

}  // namespace Volant
