/*
 * Turns the throttle of the AeroplaneController on the same object into a per-frame rotation of
 * the propeller model. The controller is looked up once at load, and both references are resolved
 * again in each frame.
 */
#include "flight/simple_propeller_animator.h"

#include "flight/aeroplane/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void SimplePropellerAnimator::OnLoaded() {
  _airplane = GetComponent<Aeroplane::AeroplaneController>();
}

void SimplePropellerAnimator::OnFrame() {
  Aeroplane::AeroplaneController* airplane = _airplane.Get();
  engine::GameObject* prop = propellerModel.Get();
  if (!airplane || !prop) return;
  float degrees = maxRpm * airplane->Throttle() * engine().time().DeltaTime() * RPM_TO_DPS;
  // The turn is added to the current rotation, so at zero throttle the propeller stays at the
  // angle it had reached.
  prop->transform().Rotate(rotateAroundX ? engine::Vector3{degrees, 0, 0} : engine::Vector3{0, degrees, 0});
}

void SimplePropellerAnimator::Reflect(engine::TypeBuilder<SimplePropellerAnimator>& t) {
  t.Field("propellerModel", &SimplePropellerAnimator::propellerModel);
  t.Field("maxRpm", &SimplePropellerAnimator::maxRpm);
  t.Field("rotateAroundX", &SimplePropellerAnimator::rotateAroundX);
}

}  // namespace Volant
