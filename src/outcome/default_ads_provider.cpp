#include "outcome/default_ads_provider.h"

namespace Volant {

void DefaultAdsProvider::ShowRewardedAd(ResultCallback /*resultCallback*/) {}

}  // namespace Volant
