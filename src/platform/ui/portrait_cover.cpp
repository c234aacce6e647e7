/*
 * Shows or hides the card by the shape of the screen. Enabling registers the time hold before the
 * first Apply; start and each frame then apply again, so a resize is followed.
 */
#include "platform/ui/portrait_cover.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/ui_system.h"

namespace engine {

void PortraitCover::Apply() {
  GameObject* go = card.Get();
  if (!go) return;
  bool portrait = IsPortrait(UiSystem::Of(engine()).ScreenSize());
  if (go->activeSelf() != portrait) go->SetActive(portrait);
}

// A card under an inactive parent holds nothing.
bool PortraitCover::HoldsTime() const {
  const GameObject* go = card.Get();
  return go && go->activeInHierarchy();
}

void PortraitCover::OnEnabled() {
  engine().time().AddHold(*this);
  Apply();
}

void PortraitCover::OnDisabled() {
  engine().time().RemoveHold(*this);
}

void PortraitCover::Reflect(TypeBuilder<PortraitCover>& t) {
  t.Field("card", &PortraitCover::card);
}

}  // namespace engine
