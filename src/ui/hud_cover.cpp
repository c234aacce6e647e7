/*
 * Works out each late frame whether the display is covered and passes that to Apply, which writes
 * to the groups added at start only when the answer changes. An unset flight canvas counts as
 * covered.
 */
#include "ui/hud_cover.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace Volant {

void HudCover::OnStarted() {
  groups_.clear();
  for (const auto& target : targets)
    if (target) groups_.emplace_back(target->AddComponent<engine::CanvasGroup>());
  // covered_ starts true, so without this reset a first answer of true would look unchanged and
  // never reach the new groups. The direct call then settles them at once.
  applied_ = false;
  OnLateFrame();
}

void HudCover::Apply(bool covered) {
  if (applied_ && covered == covered_) return;
  applied_ = true;
  covered_ = covered;
  for (const auto& g : groups_) {
    if (!g) continue;
    g->SetAlpha(covered ? 0.0f : 1.0f);
    g->interactable = !covered;
    g->blocksRaycasts = !covered;
  }
}

void HudCover::OnLateFrame() {
  bool covered = !flightCanvas || !flightCanvas->enabled();
  for (const auto& panel : panels)
    if (panel && panel->activeInHierarchy()) covered = true;
  Apply(covered);
}

void HudCover::Reflect(engine::TypeBuilder<HudCover>& t) {
  t.Field("flightCanvas", &HudCover::flightCanvas)
      .Field("targets", &HudCover::targets)
      .Field("panels", &HudCover::panels)
      .ReadOnly("covered", [](const HudCover& c) { return c.covered_; });
}

}  // namespace Volant
