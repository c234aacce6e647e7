/*
 * Decides whether a control reacts to pointers. BlockedBy runs the checks and the two public
 * queries read its answer, so the yes/no and the reason cannot disagree.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return BlockedBy() == nullptr;
}

std::string Selectable::WhyNotInteractable() const {
  const char* why = BlockedBy();
  return why ? why : "";
}

// A literal, so asking every frame builds no string.
const char* Selectable::BlockedBy() const {
  // Liveness comes before anything read through gameObject(). The first failing check gives the
  // reason.
  if (!IsAlive() || IsDestroying()) return "it is destroyed";
  if (!gameObject().activeInHierarchy()) return "it is inactive";
  if (!enabled()) return "the control is disabled";
  if (!interactable) return "it is not interactable";
  if (!Canvas::Shows(gameObject())) return "its canvas is disabled or missing";
  if (!CanvasGroup::AllowsInteraction(gameObject())) return "a canvas group above it is not interactable";
  return nullptr;
}

// Slider takes this field over through Inherit.
void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable);
}

}  // namespace engine
