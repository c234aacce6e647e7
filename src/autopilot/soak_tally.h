// SoakTally: what a long run of the game went through, counted as a player
// would count it, for the soak runner's per-seed table: courses passed,
// crashes, fuel-outs, revives and full-screen ads.
//
// - A course passed is a rise of the stored level by one (or its reset to 0
//   after the last level); a crash is the level-failed panel coming up; a
//   fuel-out is the tank reaching 0, a revive the same tank refilled with
//   the revive's amount; an ad is a full-screen ad of the simulator coming
//   up.
// - It only looks, at the end of every frame: it subscribes to nothing and
//   acts on nothing, so a replay without it traces the same run.
// Main thread only.
#pragma once

#include <string>

#include "platform/core/engine_system.h"
#include "platform/core/object.h"

namespace engine {
class Engine;
}

namespace Volant {
class FuelController;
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
  explicit SoakTally(engine::Engine& engine) : engine_(engine) {}

  void FrameEnd() override;
  const SoakCounts& Counts() const { return counts_; }
  // "soak: passed 3, crashes 0, fuel-outs 2, revives 1, ads 4"
  std::string Line() const;

 private:
  engine::Engine& engine_;
  SoakCounts counts_;
  int lastLevel_ = -1;
  bool failShown_ = false;
  bool adShown_ = false;
  engine::Ref<FuelController> tank_;
  bool tankEmpty_ = false;
};

}  // namespace Volant::autopilot
