// AnalyticsSdk: the analytics SDK as the game sees it — initialisation,
// forwarding of the ad-mediation SDK's paid impressions, and progression
// events with a status and one progression name.
//
// Every call is traced as an "sdk" line (service "analytics"). Main thread
// only. The engine's binding is reached with Of(engine); without an installed
// one it is the local simulator (analytics_simulator.h).
#pragma once

#include <string>

#include "platform/core/engine_system.h"

namespace engine {

class Engine;

enum class ProgressionStatus { Start, Complete, Fail };
const char* ToString(ProgressionStatus s);

class AnalyticsSdk : public EngineSystem {
 public:
  static constexpr const char* kService = "analytics";

  static AnalyticsSdk& Of(Engine& engine);

  void Initialize();
  // Asks the SDK to listen to the ad-mediation SDK's paid-impression reports
  // and record each one. Asking again changes nothing.
  void SubscribeToAdImpressions();
  // Only the first progression level is filled; no score, no custom fields.
  void SendProgressionEvent(ProgressionStatus status, const std::string& progression01);

 protected:
  virtual void DoInitialize() = 0;
  virtual void DoSubscribeToAdImpressions() = 0;
  virtual void DoSendProgressionEvent(ProgressionStatus status, const std::string& progression01) = 0;
};

}  // namespace engine
