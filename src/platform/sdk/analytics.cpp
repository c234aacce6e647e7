/*
 * Puts a trace call in front of each analytics request, then passes it to the virtual Do method of
 * the installed binding. Of finds that binding or creates the simulator when there is none.
 */
#include "platform/sdk/analytics.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/sdk/analytics_simulator.h"
#include "platform/sdk/sdk_trace.h"

namespace engine {

const char* ToString(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  // Reached only by a value outside the three enumerators.
  return "start";
}

AnalyticsSdk& AnalyticsSdk::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<AnalyticsSdk>()) return *s;
  // Without a preference store the directory is empty, which makes the simulator keep its events
  // in memory only.
  std::string dir = engine.prefs() ? engine.prefs()->Directory() : std::string();
  return *engine.AddSystem(std::make_unique<AnalyticsSimulator>(engine, dir));
}

void AnalyticsSdk::Initialize() {
  SdkTrace::Call(kService, "Initialize", SdkArgs());
  DoInitialize();
}

void AnalyticsSdk::SubscribeToAdImpressions() {
  SdkTrace::Call(kService, "SubscribeToAdImpressions", SdkArgs());
  DoSubscribeToAdImpressions();
}

void AnalyticsSdk::SendProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  SdkTrace::Call(kService, "SendProgressionEvent", SdkArgs().Str(ToString(status)).Str(progression01));
  DoSendProgressionEvent(status, progression01);
}

}  // namespace engine
