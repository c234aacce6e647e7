/*
 * Switches components on and off and forwards their routine and delayed-call requests to the
 * engine's scheduler. The engine is found through owner_ and its scene, so these calls need a
 * component already attached to an object in a scene. Type names come from the installed resolver,
 * or from RTTI while none is set.
 */
#include "platform/core/component.h"

#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"

namespace engine {

namespace {
TypeNameResolver g_resolver = nullptr;
}

void SetTypeNameResolver(TypeNameResolver resolver) {
  g_resolver = resolver;
}

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->scene()->engine();
}

std::string Component::TypeName() const {
  if (g_resolver) return g_resolver(*this);
  return typeid(*this).name();
}

// enabled_ is the component's own switch, enabledState_ the effective state. On an inactive object
// or in a scene not yet awake only the switch changes, with no callback.
void Component::SetEnabledSwitch(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  if (Trace::Enabled()) {
    Trace::Begin("enabled").Str("object", owner_->Path()).Str("component", TypeName()).Bool("value", on).End();
  }
  if (!owner_->activeInHierarchy() || !owner_->scene()->IsAwake()) return;
  Engine& e = engine();
  // enabledState_ is set before OnEnabled, so a callback that switches the component off again
  // still reaches OnDisabled.
  if (on && !enabledState_ && loaded_) {
    enabledState_ = true;
    e.RegisterActive(*this);
    OnEnabled();
  } else if (!on) {
    e.EndEnabled(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy() || destroyed_) {
    Log::Warning("routine not started: object '" + owner_->Path() + "' is inactive");
    return {};
  }
  return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle.Valid()) engine().routines().Stop(handle.Id());
}

void Component::StopAllRoutines() {
  engine().routines().StopAll(*this);
}

void Component::CallLater(float seconds, std::function<void()> fn) {
  engine().routines().CallLater(*this, seconds, std::move(fn));
}

void Component::CancelCalls() {
  engine().routines().CancelCalls(*this);
}
bool Component::HasPendingCalls() const {
  return engine().routines().HasCalls(*this);
}

}  // namespace engine
