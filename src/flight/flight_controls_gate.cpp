/*
 * Combines a latch set by the play event with the game's time scale into one shown state and
 * writes that to the canvas group. The event handler and the frame poll both end in ApplyState,
 * which remembers what it wrote so that frames without a change leave the group alone.
 */
#include "flight/flight_controls_gate.h"

#include "platform/core/engine.h"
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
  // Nothing here resets the latch, so disabling and enabling the component again keeps the gate
  // open.
  _open = true;
  ApplyState();
}

void FlightControlsGate::OnFrame() {
  // No pause event is followed; this poll notices the time scale reaching 0 or leaving it.
  if (Shown() != _applied) ApplyState();
}

bool FlightControlsGate::Shown() const {
  return _open && engine().time().TimeScale() > 0.0f;
}

void FlightControlsGate::ApplyState() {
  _applied = Shown();
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (!group) return;
  group->SetAlpha(_applied ? 1.0f : 0.0f);
  group->interactable = _applied;
  group->blocksRaycasts = _applied;
}

void FlightControlsGate::Reflect(engine::TypeBuilder<FlightControlsGate>& t) {
  t.ReadOnly("open", [](const FlightControlsGate& g) { return g.Open(); });
  t.ReadOnly("shown", [](const FlightControlsGate& g) { return g.Shown(); });
  t.Operation("OpenGate", &FlightControlsGate::OpenGate);
}

}  // namespace Volant
