// AdSimulatorSettings: how the local ad simulator behaves, so every path of
// the ad service (no fill, failures in a row, display failures, a throwing
// show, reward before or after close) can be produced on purpose.
//
// Read from the "adSimulator" object of the build settings, then from the
// environment variable VOLANT_ADS_SIM ("key=value" pairs separated by commas,
// e.g. "interstitialLoadFailures=7,reward=afterClose"), which wins. Unknown
// keys and bad values are reported as warnings and leave the default.
//
// Keys:
//   fillRate                  chance in [0, 1] that a load fills (default 1)
//   interstitialLoadFailures  the next N interstitial loads fail (default 0)
//   rewardedLoadFailures      the next N rewarded loads fail (default 0)
//   displayFailures           the next N shows fail to display (default 0)
//   throwingShows             the next N show calls throw (default 0)
//   reward                    "beforeClose" (default) or "afterClose"
//   initLatency, loadLatency  real seconds until the SDK answers (0.1, 0.5)
//   adDuration                real seconds of a full-screen ad's countdown (5)
//   autoClose                 real seconds after the countdown at which the
//                             simulator closes the ad itself; negative waits
//                             for the close control (default 1)
//   seed                      seed of the fill draws (default 1)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Value;

enum class RewardTiming { BeforeClose, AfterClose };

struct AdSimulatorSettings {
  static constexpr const char* kBuildKey = "adSimulator";
  static constexpr const char* kEnvironmentVariable = "VOLANT_ADS_SIM";

  double fillRate = 1.0;
  int interstitialLoadFailures = 0;
  int rewardedLoadFailures = 0;
  int displayFailures = 0;
  int throwingShows = 0;
  RewardTiming reward = RewardTiming::BeforeClose;
  double initLatency = 0.1;
  double loadLatency = 0.5;
  double adDuration = 5.0;
  double autoClose = 1.0;
  std::uint32_t seed = 1;

  static AdSimulatorSettings FromBuildAndEnvironment();

  // Sets one key from its text. Empty on success, else what is wrong.
  std::string Apply(std::string_view key, std::string_view value);
  // Applies "k=v,k=v"; returns the problems, one per line (empty if none).
  std::string ApplyList(std::string_view list);
  // Applies the members of an object of the build settings.
  std::string ApplyObject(const Value& object);
};

}  // namespace engine
