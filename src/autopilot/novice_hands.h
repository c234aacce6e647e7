// NoviceHands: the novice's fingers. They turn the controls the novice holds
// (NoviceHold) into what a player's hands do on the chosen input path:
//  - desktop: the arrow keys for roll and nose, left Shift for the
//    throttle, each pressed and released as a digital key;
//  - mobile: one finger on the touch stick, put down on the stick's resting
//    place, slid out towards the held direction and back to the middle at
//    the pace a key eases in and out, lifted once back; a second finger
//    slides the throttle lever to the top once and lets go (the lever stays
//    there).
// Touches go both into the device state (where the stick follows its
// finger) and to the UI as pointer presses, as the window would deliver
// them. Nothing else of the game is touched.
#pragma once

#include <vector>

#include "autopilot/novice_pilot.h"
#include "platform/core/vector.h"

namespace engine {
class Engine;
}

namespace Volant {
class AirplaneTouchControl;
}

namespace Volant::autopilot {

class NoviceHands {
 public:
  explicit NoviceHands(engine::Engine& engine) : engine_(engine) {}

  void Apply(const NoviceHold& hold);
  // Lets go of every key and finger at once, on either input path.
  void Release();
  // Whether a key or a finger is down.
  bool Holding() const {
    return left_ || right_ || up_ || down_ || shift_ || stickDown_ || throttleStage_ == 1 || throttleStage_ == 2;
  }

 private:
  void Keys(const NoviceHold& hold);
  void Touch(const NoviceHold& hold);
  void SetKey(const char* name, bool held, bool& state);

  engine::Engine& engine_;
  bool left_ = false, right_ = false, up_ = false, down_ = false, shift_ = false;
  bool stickDown_ = false;
  engine::Vector2 stickCentre_;
  engine::Vector2 stickAt_;
  engine::Vector2 thumb_;  // the push, in stick reaches (x roll, y up the screen)
  int throttleStage_ = 0;  // 0 not yet, 1 finger down, 2 slid up, 3 done
  engine::Vector2 throttleAt_;
  std::vector<AirplaneTouchControl*> sticks_;  // reused by each frame's search
};

}  // namespace Volant::autopilot
