/*
 * Moves a camera rig smoothly after a target and can aim a child pivot at a point fixed to the
 * rig. OnLateFrame passes the frame time to Follow, which finds a target if needed, moves, turns,
 * and finally calls AimPivot.
 */
#include "platform/rigs/follow_camera_rig.h"

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

// Searches direct children on each call, so a pivot added or destroyed at run time is noticed.
Transform* FollowCameraRig::Pivot() const {
  for (Transform* child : transform().Children())
    if (child->gameObject().name() == kPivotName && child->gameObject().IsAlive()) return child;
  return nullptr;
}

GameObject* FollowCameraRig::FindPlayer() const {
  // The active scene is searched first, so its player wins over one in the persistent scene.
  for (Scene* scene : {&engine().ActiveScene(), &engine().PersistentScene()})
    for (const auto& go : scene->Objects())
      if (go->IsAlive() && go->activeInHierarchy() && go->CompareTag(kPlayerTag)) return go.get();
  return nullptr;
}

void FollowCameraRig::Follow(float dt) {
  if (!target && autoTargetPlayer) target = FindPlayer();
  GameObject* t = target.Get();
  if (!t || dt <= 0.0f) return;
  Transform& rig = transform();
  const Transform& followed = t->transform();

  // Covers a share of the remaining gap: moveSpeed 3 at dt 0.02 closes 6% of it. The clamp makes a
  // long frame land on the target instead of overshooting.
  rig.SetPosition(Lerp(rig.Position(), followed.Position(), math::Clamp01(moveSpeed * dt)));

  if (turnSpeed > 0.0f) {
    Vector3 forward = followed.Forward();
    Vector3 up = Vector3::Up();
    if (followTilt) {
      up = followed.Up();
    } else {
      forward.y = 0.0f;
    }
    // Nose straight up or down with a level horizon: no heading to turn to.
    if (forward.SqrMagnitude() > 1e-8f) {
      Quaternion goal = Quaternion::LookRotation(forward.Normalized(), up);
      rig.SetRotation(Quaternion::Slerp(rig.Rotation(), goal, math::Clamp01(turnSpeed * dt)));
    }
  }
  // Comes last because the aim depends on the rig's new position and rotation.
  if (aimPivot) AimPivot();
}

void FollowCameraRig::AimPivot() {
  Transform* pivot = Pivot();
  if (!pivot) return;
  Transform& rig = transform();
  Vector3 look = rig.TransformPoint(aimOffset) - pivot->Position();
  // With the pivot practically on the aim point there is no direction to take, so it keeps its
  // rotation.
  if (look.SqrMagnitude() < 1e-8f) return;
  pivot->SetRotation(Quaternion::LookRotation(look.Normalized(), rig.Up()));
}

void FollowCameraRig::OnLateFrame() {
  Follow(engine().time().DeltaTime());
}

void FollowCameraRig::Reflect(TypeBuilder<FollowCameraRig>& t) {
  t.Field("target", &FollowCameraRig::target);
  t.Field("autoTargetPlayer", &FollowCameraRig::autoTargetPlayer);
  t.Field("moveSpeed", &FollowCameraRig::moveSpeed);
  t.Field("turnSpeed", &FollowCameraRig::turnSpeed);
  t.Field("followTilt", &FollowCameraRig::followTilt);
  t.Field("aimPivot", &FollowCameraRig::aimPivot);
  t.Field("aimOffset", &FollowCameraRig::aimOffset);
}

}  // namespace engine
