/*
 * Swaps two canvas groups with a pair of Fader routines and notes in owners_, a map shared by all
 * instances, which component runs each group's fade. Activate ends the recorded fades, sets the
 * start state, then starts and records the new ones, in that order. The entry of a finished fade
 * stays until a later swap touches its group.
 */
#include "ui/cross_fade_canvas_groups.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "ui/fader.h"

namespace Volant {

void CrossFadeCanvasGroups::Activate() {
  engine::CanvasGroup* from = fromGroup.Get();
  engine::CanvasGroup* to = toGroup.Get();
  if (!from || !to) {
    engine::Log::Error("VOLANT CrossFadeCanvasGroups on '" + gameObject().Path() +
                       "': fromGroup and toGroup must both be set");
    return;
  }
  EndFadeOf(*from);
  EndFadeOf(*to);
  to->gameObject().SetActive(true);
  to->SetAlpha(0.0f);
  to->interactable = true;
  from->interactable = false;
  engine::Ref<engine::GameObject> fromObject(&from->gameObject());
  // The callback runs when the fade ends, possibly many frames later, so it holds a Ref and tests
  // it.
  TakeOver(*from, StartRoutine(Fader::FadeAlpha(*from, false, speed, [fromObject] {
    if (engine::GameObject* go = fromObject.Get()) go->SetActive(false);
  })));
  TakeOver(*to, StartRoutine(Fader::FadeAlpha(*to, true, speed, nullptr)));
}

void CrossFadeCanvasGroups::EndFadeOf(const engine::CanvasGroup& group) {
  auto it = owners_.find(group.InstanceId());
  if (it == owners_.end()) return;
  // The fade is stopped through the component that started it, which may be another instance or
  // already gone; the entry is dropped either way.
  if (CrossFadeCanvasGroups* host = it->second.host.Get()) host->StopRoutine(it->second.fade);
  owners_.erase(it);
}

void CrossFadeCanvasGroups::TakeOver(engine::CanvasGroup& group, engine::RoutineHandle fade) {
  // A fade that already finished inside StartRoutine owns nothing.
  if (fade.IsRunning()) owners_[group.InstanceId()] = Owner{engine::Ref<CrossFadeCanvasGroups>(this), fade};
}

void CrossFadeCanvasGroups::Reflect(engine::TypeBuilder<CrossFadeCanvasGroups>& t) {
  t.Field("fromGroup", &CrossFadeCanvasGroups::fromGroup);
  t.Field("toGroup", &CrossFadeCanvasGroups::toGroup);
  t.Field("speed", &CrossFadeCanvasGroups::speed);
  t.Operation("Activate", &CrossFadeCanvasGroups::Activate);
}

}  // namespace Volant
