// Records that the ad-mediation SDK hands to the game with its events.
#pragma once

#include <string>

#include "platform/sdk/sdk_trace.h"

namespace engine {

// Where a banner sits on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

// What the SDK reports once it is initialised (the game does not read it).
struct SdkConfiguration {
  std::string countryCode;
  bool testMode = true;
};

// The reward of a rewarded ad.
struct AdReward {
  std::string label;
  int amount = 0;
};

// One paid ad impression, for analytics forwarding.
struct AdImpression {
  std::string adUnitId;
  std::string adFormat;  // "BANNER", "INTER", "REWARDED"
  std::string network;
  double revenue = 0;  // in the currency of the account
};

void AppendSdkArg(SdkArgs& a, const SdkConfiguration& c);
void AppendSdkArg(SdkArgs& a, const AdReward& r);
void AppendSdkArg(SdkArgs& a, const AdImpression& i);
const char* ToString(BannerPosition p);

}  // namespace engine
