/*
 * Finds the PauseController anew on each click instead of keeping a reference; active is tested
 * first, so a switched-off button does not search.
 */
#include "ui/pause_button.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"
#include "ui/pause_controller.h"

namespace Volant {

void PauseButton::OnClick() {
  if (!active) return;
  if (PauseController* pause = engine().FindFirst<PauseController>()) pause->Pause();
}

void PauseButton::Reflect(engine::TypeBuilder<PauseButton>& t) {
  t.Field("active", &PauseButton::active);
  t.Operation("OnClick", &PauseButton::OnClick);
}

}  // namespace Volant
