/*
 * Turns three game events into one-shot sounds. Subscriptions last only while the component is
 * enabled, and each handler passes its own clip to PlayOnce, which does the null checks for all of
 * them.
 */
#include "ui/sfx_controller.h"

#include "common/simple_action.h"
#include "outcome/fuel_controller.h"
#include "outcome/revive_permission_provider.h"
#include "platform/audio/audio_source.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void SfxController::OnEnabled() {
  if (!audioSource) {
    SetEnabled(false);
    // Leaves before any subscription is made, so no handler runs without a source.
    return;
  }
  _subscriptions.Add(FuelController::OnFuelLowEvent, SimpleAction::Of<&SfxController::HandleFuelLow>(this));
  _subscriptions.Add(FuelController::OnFuelEmptyEvent, SimpleAction::Of<&SfxController::HandleFuelEmpty>(this));
  _subscriptions.Add(RevivePermissionProvider::OnReviveGranted, SimpleAction::Of<&SfxController::HandleRevive>(this));
}

void SfxController::OnDisabled() {
  // The entries point at this object; OnEnabled adds them again, so without this each sound would
  // double after a re-enable.
  _subscriptions.Clear();
}

void SfxController::PlayOnce(const engine::AudioClipRef& clip) {
  engine::AudioSource* source = audioSource.Get();
  // The source is checked again because it may have been destroyed since OnEnabled.
  if (source && clip) source->PlayOneShot(clip);
}

void SfxController::HandleFuelLow() {
  PlayOnce(lowFuelSound);
}
void SfxController::HandleFuelEmpty() {
  PlayOnce(levelFailSound);
}
void SfxController::HandleRevive() {
  PlayOnce(userRevivedSound);
}

void SfxController::Reflect(engine::TypeBuilder<SfxController>& t) {
  t.Field("audioSource", &SfxController::audioSource);
  t.Field("lowFuelSound", &SfxController::lowFuelSound);
  t.Field("levelFailSound", &SfxController::levelFailSound);
  t.Field("userRevivedSound", &SfxController::userRevivedSound);
}

}  // namespace Volant
