/*
 * Ties the static take-off event to a delayed pass over the object list. Each event schedules its
 * own pass, so two events in quick succession give two.
 */
#include "game_flow/activate_on_take_off.h"

#include "game_flow/take_off_publisher.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void ActivateOnTakeOff::OnEnabled() {
  _subscriptions.Add(TakeOffPublisher::OnTakeOffEvent, SimpleAction::Of<&ActivateOnTakeOff::OnTakeOff>(this));
}

void ActivateOnTakeOff::OnDisabled() {
  // Pairs with OnEnabled; otherwise each re-enable would add one more handler.
  _subscriptions.Clear();
}

void ActivateOnTakeOff::OnTakeOff() {
  CallLater(delay, [this] { OnTakeOffCore(); });
}

void ActivateOnTakeOff::OnTakeOffCore() {
  for (const auto& go : objectsToActivate)
    if (go) go->SetActive(true);
}

void ActivateOnTakeOff::Reflect(engine::TypeBuilder<ActivateOnTakeOff>& t) {
  t.Field("delay", &ActivateOnTakeOff::delay);
  t.Field("objectsToActivate", &ActivateOnTakeOff::objectsToActivate);
}

}  // namespace Volant
