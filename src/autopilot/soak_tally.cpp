/*
 * Compares each frame with the state kept from the previous one, so a condition that lasts many
 * frames counts once, on the frame it begins. FrameEnd samples the game and updates both the
 * counts and that remembered state; Line only formats the totals.
 */
#include "autopilot/soak_tally.h"

#include <cmath>

#include "game_flow/game_manager.h"
#include "outcome/fuel_controller.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/sdk/ad_simulator.h"

namespace Volant::autopilot {

void SoakTally::FrameEnd() {
  if (const engine::PreferenceStore* prefs = engine_.prefs()) {
    int level = prefs->GetInt("level", 0);
    // lastLevel_ starts at -1, so the first reading only sets the baseline. After that 2 to 3
    // counts, and so does 5 to 0, but 3 to 0 does not.
    if (lastLevel_ >= 0 && (level == lastLevel_ + 1 || (level == 0 && lastLevel_ == 5))) ++counts_.passed;
    lastLevel_ = level;
  }
  bool fail = false;
  if (const GameManager* gm = engine_.FindFirst<GameManager>()) {
    const engine::GameObject* panel = gm->_levelFail.Get();
    fail = panel && panel->activeInHierarchy();
  }
  if (fail && !failShown_) ++counts_.crashes;
  failShown_ = fail;
  FuelController* tank = engine_.FindFirst<FuelController>(true);
  if (tank != tank_.Get()) {
    tank_ = engine::Ref<FuelController>(tank);
    // Forgetting the old tank's state keeps a full replacement from passing for a revive.
    tankEmpty_ = false;
  }
  if (tank) {
    float fuel = tank->fuelAmount();
    if (!tankEmpty_ && fuel <= 0) {
      ++counts_.fuelOuts;
      tankEmpty_ = true;
    } else if (tankEmpty_ && fuel > 0) {
      tankEmpty_ = false;
      if (std::fabs(fuel - tank->reviveFuelAmount) < 1e-4f) ++counts_.revives;
    }
  }
  const engine::AdSimulator* ads = engine_.GetSystem<engine::AdSimulator>();
  bool ad = ads && ads->IsShowingFullScreen();
  if (ad && !adShown_) ++counts_.ads;
  adShown_ = ad;
}

std::string SoakTally::Line() const {
  return "soak: passed " + std::to_string(counts_.passed) + ", crashes " + std::to_string(counts_.crashes) +
         ", fuel-outs " + std::to_string(counts_.fuelOuts) + ", revives " + std::to_string(counts_.revives) + ", ads " +
         std::to_string(counts_.ads);
}

}  // namespace Volant::autopilot
