/*
 * Writes SDK records as JSON objects for the trace arguments. Each AppendSdkArg overload builds
 * its text by hand, field by field, and passes it on through Raw; an inactive SdkArgs returns
 * first, which saves the string work.
 */
#include "platform/sdk/ad_types.h"

#include "platform/core/trace.h"

namespace engine {

void AppendSdkArg(SdkArgs& a, const SdkConfiguration& c) {
  if (!a.Active()) return;
  std::string json = "{\"countryCode\":";
  Trace::AppendEscaped(json, c.countryCode);
  // Both branches carry the closing brace of the object.
  json += c.testMode ? ",\"testMode\":true}" : ",\"testMode\":false}";
  a.Raw(json);
}

void AppendSdkArg(SdkArgs& a, const AdReward& r) {
  if (!a.Active()) return;
  std::string json = "{\"label\":";
  Trace::AppendEscaped(json, r.label);
  json += ",\"amount\":" + std::to_string(r.amount) + "}";
  a.Raw(json);
}

void AppendSdkArg(SdkArgs& a, const AdImpression& i) {
  if (!a.Active()) return;
  std::string json = "{\"adUnitId\":";
  Trace::AppendEscaped(json, i.adUnitId);
  json += ",\"adFormat\":";
  Trace::AppendEscaped(json, i.adFormat);
  json += ",\"network\":";
  Trace::AppendEscaped(json, i.network);
  json += ",\"revenue\":";
  Trace::AppendNumber(json, i.revenue);
  json += "}";
  a.Raw(json);
}

// Any value other than TopCenter reads as BottomCenter.
const char* ToString(BannerPosition p) {
  return p == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

}  // namespace engine
