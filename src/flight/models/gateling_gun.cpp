/*
 * Spins the barrel per frame and blinks the flash with a routine that starts its own successor.
 * Both follow gunFiring; startGunFiring is set again in idle frames, so the first firing frame
 * after a pause restarts the loop.
 */
#include "flight/models/gateling_gun.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

void GatelingGun::OnLoaded() {
  StartFlashLoop();
}

void GatelingGun::OnFrame() {
  if (!gunFiring) {
    startGunFiring = true;
    return;
  }
  if (barrel) barrel->transform().Rotate({0.0f, 0.0f, spinSpeed * engine().time().DeltaTime()});
  if (startGunFiring) {
    StartFlashLoop();
    startGunFiring = false;
  }
}

void GatelingGun::StartFlashLoop() {
  // Stopping the stored handle first keeps a loop still waiting out fireSpeed from running beside
  // the new one.
  StopRoutine(_flashLoop);
  _flashLoop = StartRoutine(FlashLoop());
}

engine::Routine GatelingGun::FlashLoop() {
  if (!gunFiring) co_return;
  if (flash) {
    flash->transform().Rotate({0.0f, 0.0f, FLASH_TURN});
    flash->SetActive(true);
  }
  co_await engine::Wait(FLASH_DURATION);
  // The reference is tested again because the object may have been destroyed during the wait.
  if (flash) flash->SetActive(false);
  co_await engine::Wait(fireSpeed);
  // The next flash runs as a fresh loop; this one ends here.
  _flashLoop = StartRoutine(FlashLoop());
}

void GatelingGun::Reflect(engine::TypeBuilder<GatelingGun>& t) {
  t.Field("gunFiring", &GatelingGun::gunFiring);
  t.Field("startGunFiring", &GatelingGun::startGunFiring);
  t.Field("barrel", &GatelingGun::barrel);
  t.Field("flash", &GatelingGun::flash);
  t.Field("spinSpeed", &GatelingGun::spinSpeed);
  t.Field("fireSpeed", &GatelingGun::fireSpeed);
}
