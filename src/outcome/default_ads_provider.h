// DefaultAdsProvider: the provider a scene uses when it has no ad service.
// It shows no ad and never reports a result, so a revive requested through
// it stays unanswered.
#pragma once

#include "outcome/abstract_ads_provider.h"

namespace Volant {

class DefaultAdsProvider : public AbstractAdsProvider {
 public:
  void ShowRewardedAd(ResultCallback resultCallback) override;
};

}  // namespace Volant
