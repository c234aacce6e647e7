#include "outcome/abstract_ads_provider.h"

namespace Volant {

void AbstractAdsProvider::ShowRewardedAd(ResultCallback /*resultCallback*/) {}

}  // namespace Volant
