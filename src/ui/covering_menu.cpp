/*
 * Decides from the panels' present state which one covers the game, and holds engine time by that
 * answer while the component is enabled. Nothing is cached: HoldsTime and the read-only `covering`
 * both run CoveringPanel afresh, so a changed panel counts from the next query.
 */
#include "ui/covering_menu.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace Volant {

namespace {
bool Shown(const engine::GameObject& go) {
  return go.activeInHierarchy() && engine::Canvas::Shows(go);
}
}  // namespace

const engine::GameObject* CoveringMenu::CoveringPanel() const {
  for (const auto& ref : panels) {
    const engine::GameObject* go = ref.Get();
    if (go && Shown(*go) && engine::CanvasGroup::EffectiveAlpha(*go) > 0.0f) return go;
  }
  // Reached only when no entry of `panels` covers. A group at alpha 0.5 does not count here,
  // though it would in the loop above.
  for (const auto& ref : fadingPanels) {
    const engine::CanvasGroup* group = ref.Get();
    if (group && Shown(group->gameObject()) && engine::CanvasGroup::EffectiveAlpha(group->gameObject()) >= 1.0f)
      return &group->gameObject();
  }
  return nullptr;
}

void CoveringMenu::OnEnabled() {
  engine().time().AddHold(*this);
}

void CoveringMenu::OnDisabled() {
  engine().time().RemoveHold(*this);
}

void CoveringMenu::Reflect(engine::TypeBuilder<CoveringMenu>& t) {
  t.Field("panels", &CoveringMenu::panels);
  t.Field("fadingPanels", &CoveringMenu::fadingPanels);
  t.ReadOnly("covering", [](const CoveringMenu& c) {
    const engine::GameObject* go = c.CoveringPanel();
    return go ? go->Path() : std::string();
  });
}

}  // namespace Volant
