/*
 * Wraps each ad operation in a trace line and hands the work to the binding's matching Do method.
 * Tracing sits in these non-virtual methods, so a binding implements behaviour only and its calls
 * are traced the same way as another's. Commands are traced before they run, queries afterwards.
 */
#include "platform/sdk/ad_mediation.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/sdk/ad_simulator.h"

namespace engine {

AdMediationSdk& AdMediationSdk::Of(Engine& engine) {
  // A miss installs the simulator in the engine at once, so another binding has to be added before
  // the first call here to be the one found.
  if (auto* s = engine.GetSystem<AdMediationSdk>()) return *s;
  return *engine.AddSystem(std::make_unique<AdSimulator>(engine, AdSimulatorSettings::FromBuildAndEnvironment()));
}

void AdMediationSdk::SetSdkKey(const std::string& key) {
  // The key is a credential: the trace only learns that one was passed.
  SdkTrace::Call(kService, "SetSdkKey", SdkArgs().Secret());
  DoSetSdkKey(key);
}

void AdMediationSdk::InitializeSdk() {
  SdkTrace::Call(kService, "InitializeSdk", SdkArgs());
  DoInitializeSdk();
}

void AdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  SdkTrace::Call(kService, "CreateBanner", SdkArgs().Str(adUnitId).Str(ToString(position)));
  DoCreateBanner(adUnitId, position);
}

void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
  SdkTrace::Call(kService, "ShowBanner", SdkArgs().Str(adUnitId));
  DoShowBanner(adUnitId);
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
  SdkTrace::Call(kService, "HideBanner", SdkArgs().Str(adUnitId));
  DoHideBanner(adUnitId);
}

void AdMediationSdk::LoadInterstitial(const std::string& adUnitId) {
  SdkTrace::Call(kService, "LoadInterstitial", SdkArgs().Str(adUnitId));
  DoLoadInterstitial(adUnitId);
}

bool AdMediationSdk::IsInterstitialReady(const std::string& adUnitId) {
  // The answer is part of the trace line, so the binding is asked first.
  bool ready = DoIsInterstitialReady(adUnitId);
  SdkTrace::Query(kService, "IsInterstitialReady", SdkArgs().Str(adUnitId), ready);
  return ready;
}

void AdMediationSdk::ShowInterstitial(const std::string& adUnitId) {
  // Tracing comes first because the show call may throw; the attempt is then still on record.
  SdkTrace::Call(kService, "ShowInterstitial", SdkArgs().Str(adUnitId));
  DoShowInterstitial(adUnitId);
}

void AdMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
  SdkTrace::Call(kService, "LoadRewardedAd", SdkArgs().Str(adUnitId));
  DoLoadRewardedAd(adUnitId);
}

bool AdMediationSdk::IsRewardedAdReady(const std::string& adUnitId) {
  // Asked before tracing, as for interstitials, and the traced answer is the one returned.
  bool ready = DoIsRewardedAdReady(adUnitId);
  SdkTrace::Query(kService, "IsRewardedAdReady", SdkArgs().Str(adUnitId), ready);
  return ready;
}

void AdMediationSdk::ShowRewardedAd(const std::string& adUnitId) {
  SdkTrace::Call(kService, "ShowRewardedAd", SdkArgs().Str(adUnitId));
  DoShowRewardedAd(adUnitId);
}

}  // namespace engine
