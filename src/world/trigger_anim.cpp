/*
 * Turns trigger callbacks from the player's collider into changes to one referenced object and the
 * engine's time scale. Entering can slow time, staying shows the object, and leaving undoes both.
 * No callback records what an earlier one did.
 */
#include "world/trigger_anim.h"

#include "common/tags.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene_io/type_registry.h"

namespace {
bool IsPlayer(const engine::Collider& c) {
  return c.gameObject().CompareTag(Tags::Player);
}
}  // namespace

void TriggerAnim::OnEnabled() {
  ShowObject(false);
}

void TriggerAnim::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other) && canSlowTime) engine().time().SetTimeScale(SLOW_TIME_SCALE);
}

void TriggerAnim::OnTriggerStay(engine::Collider& other) {
  // Repeats with each stay callback, so an object hidden by something else comes back while the
  // player is inside.
  if (IsPlayer(other)) ShowObject(true);
}

void TriggerAnim::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  ShowObject(false);
  engine().time().SetTimeScale(1.0f);
}

// `_obj` is required; a volume without one still handles the time scale.
void TriggerAnim::ShowObject(bool shown) {
  if (engine::GameObject* go = _obj.Get()) go->SetActive(shown);
}

void TriggerAnim::Reflect(engine::TypeBuilder<TriggerAnim>& t) {
  t.Field("_obj", &TriggerAnim::_obj);
  t.Field("canSlowTime", &TriggerAnim::canSlowTime);
}
