/*
 * Records analytics events as JSON lines, in memory and, where a path is set, in a file.
 * Progression calls and paid ad impressions each build an unfinished object, which Record
 * completes with the two times and stores. Initialisation gates only the recording, so subscribing
 * may come first.
 */
#include "platform/sdk/analytics_simulator.h"

#include <chrono>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/sdk_files.h"

namespace engine {

AnalyticsSimulator::AnalyticsSimulator(Engine& engine, std::string directory)
    : engine_(engine), path_(DataFilePath(directory, kFileName)) {}

void AnalyticsSimulator::DoInitialize() {
  ++initializeCount_;
  initialized_ = true;
}

void AnalyticsSimulator::DoSubscribeToAdImpressions() {
  // A second handler would record each impression twice.
  if (subscribed_) return;
  subscribed_ = true;
  // The handler captures this, so the simulator must still exist whenever the event fires.
  AdMediationSdk::Of(engine_).OnAdRevenuePaidEvent.Add(nullptr, [this](const AdImpression& i) {
    std::string json = "{\"event\":\"ad_impression\",\"adUnitId\":";
    Trace::AppendEscaped(json, i.adUnitId);
    json += ",\"adFormat\":";
    Trace::AppendEscaped(json, i.adFormat);
    json += ",\"network\":";
    Trace::AppendEscaped(json, i.network);
    json += ",\"revenue\":";
    Trace::AppendNumber(json, i.revenue);
    Record(std::move(json));
  });
}

void AnalyticsSimulator::DoSendProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  std::string json = "{\"event\":\"progression\",\"status\":";
  Trace::AppendEscaped(json, ToString(status));
  json += ",\"progression01\":";
  Trace::AppendEscaped(json, progression01);
  Record(std::move(json));
}

// Expects an object without its closing brace, which is added after the utc field.
void AnalyticsSimulator::Record(std::string json) {
  if (!initialized_) {
    Log::Warning("analytics simulator: event sent before Initialize; dropped");
    return;
  }
  json += ",\"rt\":";
  Trace::AppendNumber(json, engine_.time().RealTime());
  auto utc = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  json += ",\"utc\":" + std::to_string(utc.count()) + "}";
  if (!path_.empty() && !writeFailed_) {
    std::string error;
    if (!AppendLine(path_, json, error)) {
      // Not cleared again, so a single failed write ends file output for this instance and the
      // warning appears once.
      writeFailed_ = true;
      Log::Warning("analytics simulator: cannot record events in " + path_ + " (" + error +
                   "); keeping them in memory");
    }
  }
  recorded_.push_back(std::move(json));
}

}  // namespace engine
