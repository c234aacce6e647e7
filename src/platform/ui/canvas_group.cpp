/*
 * Combines the canvas groups that apply to an object into one opacity or one yes/no answer. The
 * three queries share ForEachGroup, which walks from the object to the root and leaves out
 * disabled groups.
 */
#include "platform/ui/canvas_group.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
  // A NaN or infinite value is ignored and the previous alpha stays.
  alpha_ = std::isfinite(value) ? math::Clamp01(value) : alpha_;
}

namespace {
// Visits the enabled groups from `go` upwards until one ignores its parents.
template <typename Visit>
void ForEachGroup(const GameObject& go, Visit visit) {
  for (const Transform* t = &go.transform(); t; t = t->Parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().Components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->IsAlive() || !g->enabled()) continue;
      if (!visit(*g)) return;
      // The flag takes effect only after the object's remaining components are visited, so other
      // groups on the same object still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
  float a = 1.0f;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    // Two nested groups at 0.5 give 0.25.
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  bool ok = true;
  // The assignment is also the visitor's result, so the walk ends at the first group that refuses
  // and `ok` keeps that false.
  ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Property<float>(
      "alpha", [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float v) { g.SetAlpha(v); });
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
