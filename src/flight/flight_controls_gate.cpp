#include "flight/flight_controls_gate.h"

#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "ui/ui_events_publisher.h"

namespace Volant {

void FlightControlsGate::OnLoaded() {
  ApplyState();
}

void FlightControlsGate::OnEnabled() {
  UIEventsPublisher::OnPlayEvent += SimpleAction::Of<&FlightControlsGate::OpenGate>(this);
  ApplyState();
}

void FlightControlsGate::OnDisabled() {
  UIEventsPublisher::OnPlayEvent -= SimpleAction::Of<&FlightControlsGate::OpenGate>(this);
}

void FlightControlsGate::OpenGate() {
  _open = true;
  ApplyState();
}

void FlightControlsGate::ApplyState() {
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (!group) return;
  group->SetAlpha(_open ? 1.0f : 0.0f);
  group->interactable = _open;
  group->blocksRaycasts = _open;
}

void FlightControlsGate::Reflect(engine::TypeBuilder<FlightControlsGate>& t) {
  t.ReadOnly("open", [](const FlightControlsGate& g) { return g.Open(); });
  t.Operation("OpenGate", &FlightControlsGate::OpenGate);
}

}  // namespace Volant
