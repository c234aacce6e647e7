/*
 * Translates the ad service's answer into the result type the revive code knows. The service's
 * error codes end here: they choose the log line, and callers see only Failed.
 */
#include "outcome/rewarded_ads_provider.h"

#include <string>
#include <utility>

#include "platform/core/log.h"
#include "services/ads_manger.h"

namespace Volant {

void RewardedAdsProvider::ShowRewardedAd(ResultCallback resultCallback) {
  // With nobody to tell the result to, no ad is shown at all.
  if (!resultCallback) return;
  AdsManger* ads = AdsManger::instance.Get();
  if (!ads) {
    engine::Log::Warning("VOLANT RewardedAdsProvider: there is no ad service");
    resultCallback(AdShowResult::Failed);
    return;
  }
  // The callback moves into the closure because the answer can come after this call has returned;
  // the closure does not capture this component, so it does not need it alive.
  ads->ShowRewardedAd([done = std::move(resultCallback)](AdsManger::RewardedShowResult result, int code) {
    switch (result) {
      case AdsManger::RewardedShowResult::Rewarded:
        done(AdShowResult::Finished);
        return;
      case AdsManger::RewardedShowResult::Closed:
        done(AdShowResult::Skipped);
        return;
      case AdsManger::RewardedShowResult::Failed:
        if (code == AdsManger::kNoAdReady)
          engine::Log::Warning("VOLANT RewardedAdsProvider: no rewarded ad is ready");
        else if (code == AdsManger::kShowUnderWay)
          engine::Log::Warning("VOLANT RewardedAdsProvider: a rewarded ad is already being shown");
        else
          engine::Log::Error("VOLANT RewardedAdsProvider: the rewarded ad failed to display with error code: " +
                             std::to_string(code));
        done(AdShowResult::Failed);
        return;
    }
  });
}

}  // namespace Volant
