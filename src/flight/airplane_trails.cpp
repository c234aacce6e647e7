/*
 * Three scene-callable operations act on the container object: two flip its active state, which
 * carries the whole subtree with it, and the third reaches the single renderers and leaves that
 * state alone.
 */
#include "flight/airplane_trails.h"

#include <vector>

#include "platform/render/trail_renderer.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void AirplaneTrails::ActivateTrails() {
  if (engine::GameObject* c = trailsContainer.Get()) c->SetActive(true);
}

void AirplaneTrails::DeactivateTrails() {
  if (engine::GameObject* c = trailsContainer.Get()) c->SetActive(false);
}

void AirplaneTrails::ClearTrails() {
  engine::GameObject* c = trailsContainer.Get();
  if (!c) return;
  std::vector<engine::TrailRenderer*> trails;
  c->GetComponentsInChildren(trails, true);
  for (engine::TrailRenderer* t : trails) t->Clear();
}

void AirplaneTrails::Reflect(engine::TypeBuilder<AirplaneTrails>& t) {
  // The registered names are separate strings, so renaming a C++ member leaves the name seen
  // through reflection unchanged.
  t.Field("trailsContainer", &AirplaneTrails::trailsContainer);
  t.Operation("ActivateTrails", &AirplaneTrails::ActivateTrails);
  t.Operation("DeactivateTrails", &AirplaneTrails::DeactivateTrails);
  t.Operation("ClearTrails", &AirplaneTrails::ClearTrails);
}

}  // namespace Volant
