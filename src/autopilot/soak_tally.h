// SoakTally: what a long run of the game went through, counted as a player
// would count it, for the soak runner's per-seed table: courses passed,
// crashes, fuel-outs, revives and full-screen ads.
//
// - A course passed is a rise of the stored level by one (or its reset to 0
//   after the last level); a crash is the level-failed panel coming up; a
//   fuel-out and a revive are the game's own events; an ad is a full-screen
//   ad of the simulator coming up.
// - It subscribes for the whole run (so its count of subscribers is the
//   same after every scene load) and only counts; it never acts.
// Main thread only.
#pragma once

#include <string>

#include "platform/core/engine_system.h"

namespace engine {
class Engine;
}

namespace Volant::autopilot {

struct SoakCounts {
  int passed = 0;
  int crashes = 0;
  int fuelOuts = 0;
  int revives = 0;
  int ads = 0;
};

class SoakTally : public engine::EngineSystem {
 public:
  explicit SoakTally(engine::Engine& engine);
  ~SoakTally() override;
  SoakTally(const SoakTally&) = delete;
  SoakTally& operator=(const SoakTally&) = delete;

  void FrameEnd() override;
  const SoakCounts& Counts() const { return counts_; }
  // "soak: passed 3, crashes 0, fuel-outs 2, revives 1, ads 4"
  std::string Line() const;

 private:
  void HandleFuelEmpty() { ++counts_.fuelOuts; }
  void HandleReviveGranted() { ++counts_.revives; }

  engine::Engine& engine_;
  SoakCounts counts_;
  int lastLevel_ = -1;
  bool failShown_ = false;
  bool adShown_ = false;
};

}  // namespace Volant::autopilot
