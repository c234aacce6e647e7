// AnalyticsSimulator: a local stand-in for the analytics SDK. Each recorded
// event is one JSON object appended as a line to analytics_events.jsonl in
// the per-user data directory (memory only when the directory is empty):
//   {"event":"progression","status":"start","progression01":"000","rt":1.5,"utc":1766448000}
//   {"event":"ad_impression","adUnitId":"…","adFormat":"BANNER","network":"…","revenue":0.0005,…}
// "rt" is the run's real time, "utc" the wall clock in seconds.
//
// Events sent before Initialize are dropped with a warning, as the SDK
// would. A file that cannot be written is reported once; the events are then
// kept in memory only.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/analytics.h"

namespace engine {

class Engine;

class AnalyticsSimulator : public AnalyticsSdk {
 public:
  static constexpr const char* kFileName = "analytics_events.jsonl";

  AnalyticsSimulator(Engine& engine, std::string directory);

  bool IsInitialized() const { return initialized_; }
  int InitializeCount() const { return initializeCount_; }
  // The lines recorded by this run, oldest first.
  const std::vector<std::string>& Recorded() const { return recorded_; }
  // Empty when events are kept in memory only.
  const std::string& FilePath() const { return path_; }

 protected:
  void DoInitialize() override;
  void DoSubscribeToAdImpressions() override;
  void DoSendProgressionEvent(ProgressionStatus status, const std::string& progression01) override;

 private:
  void Record(std::string json);

  Engine& engine_;
  std::string path_;
  bool initialized_ = false;
  int initializeCount_ = 0;
  bool subscribed_ = false;
  bool writeFailed_ = false;
  std::vector<std::string> recorded_;
};

}  // namespace engine
