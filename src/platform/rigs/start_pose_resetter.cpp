/*
 * Records the object's world pose at start and restores it on request, at once or after a delay.
 */
#include "platform/rigs/start_pose_resetter.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void StartPoseResetter::OnStarted() {
  startPosition_ = transform().Position();
  startRotation_ = transform().Rotation();
}

void StartPoseResetter::DelayedReset(float delay) {
  // Zero, negative, infinite and NaN delays become 0, so -2 waits 0 and 1.5 waits 1.5.
  float wait = std::isfinite(delay) && delay > 0.0f ? delay : 0.0f;
  CallLater(wait, [this] { ResetNow(); });
}

void StartPoseResetter::ResetNow() {
  transform().SetPositionAndRotation(startPosition_, startRotation_);
  if (Rigidbody* rb = GetComponent<Rigidbody>()) {
    rb->SetVelocity(Vector3::Zero());
    rb->SetAngularVelocity(Vector3::Zero());
  }
  // Sent last, so receivers find the pose restored and the body at rest.
  SendMessage(gameObject(), "Reset");
}

void StartPoseResetter::Reflect(TypeBuilder<StartPoseResetter>& t) {
  t.ReadOnly("startPosition", &StartPoseResetter::startPosition);
  t.Operation("DelayedReset", &StartPoseResetter::DelayedReset);
}

}  // namespace engine
