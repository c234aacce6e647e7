// GatelingGun: a gun model that spins its barrel and blinks its muzzle flash
// while `gunFiring` is set (scene data or a scene animation).
// The spelling "GatelingGun" is part of the scene format: scene files name the type so.
//
// The barrel turns `spinSpeed` degrees per second of scaled time about its
// local z axis. The flash loop, a routine on scaled time, shows the flash
// for 0.05 s (turned a further -200 degrees about its local z axis each
// time), hides it for `fireSpeed` s and repeats while the gun fires; a loop
// that finds the gun not firing ends. The loop starts when the component is
// first loaded and again in the first frame of each new firing phase
// (`startGunFiring`). Only one loop runs at a time: a restart replaces a
// loop still waiting from the previous phase, so a short pause in firing
// never doubles the flash rhythm.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class GatelingGun : public engine::Behaviour {
 public:
  static constexpr float FLASH_DURATION = 0.05f;  // seconds
  static constexpr float FLASH_TURN = -200.0f;    // degrees per flash

  bool gunFiring = false;
  bool startGunFiring = false;
  engine::Ref<engine::GameObject> barrel;
  engine::Ref<engine::GameObject> flash;
  float spinSpeed = 0.0f;  // degrees per second
  float fireSpeed = 0.0f;  // seconds between two flashes

  static void Reflect(engine::TypeBuilder<GatelingGun>& t);

 protected:
  void OnLoaded() override;
  void OnFrame() override;

 private:
  void StartFlashLoop();
  engine::Routine FlashLoop();

  engine::RoutineHandle _flashLoop;
};
