// AbstractAdsProvider: the extension point for rewarded ads used by revives.
//
// A concrete provider shows one rewarded ad per ShowRewardedAd call and
// reports exactly one AdShowResult through `resultCallback`, on the main
// thread. The base implementation shows nothing and reports nothing.
#pragma once

#include <functional>

#include "outcome/ad_show_result.h"
#include "platform/core/component.h"

namespace Volant {

class AbstractAdsProvider : public engine::Behaviour {
 public:
  using ResultCallback = std::function<void(AdShowResult)>;

  virtual void ShowRewardedAd(ResultCallback resultCallback);
};

}  // namespace Volant
