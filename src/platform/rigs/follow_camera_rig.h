// FollowCameraRig: a camera rig that follows a target (the plane) and turns
// towards its heading.
//
// The rig object is moved towards the target's position at `moveSpeed` (the
// fraction of the remaining distance closed per second) and turned towards
// the target's heading at `turnSpeed` (the fraction of the remaining turn per
// second); a turn speed of 0 keeps the rig's current rotation, which is how a
// menu framing is held. Without `followTilt` the heading is the target's
// forward on the horizontal plane, so the horizon stays level; with it the
// rig also takes the target's pitch and bank.
//
// The rig's direct child named "Pivot" carries the camera (as its child); the
// pivot's local position is the camera offset from the followed point. With
// `aimPivot` the pivot is turned every step to look at the followed point
// (plus `aimOffset` in the rig's axes), so moving the pivot keeps the plane
// in frame. The
// rig moves on scaled time in the late step, after the target's physics and
// frame steps, so it stands still while the game is paused. A disabled rig
// does nothing. With `autoTargetPlayer` and no target, it follows the first
// active object tagged "Player".
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {

template <typename T>
class TypeBuilder;

class FollowCameraRig : public Behaviour {
 public:
  static constexpr const char* kPivotName = "Pivot";
  static constexpr const char* kPlayerTag = "Player";

  Ref<GameObject> target;
  bool autoTargetPlayer = true;
  float moveSpeed = 3.0f;
  float turnSpeed = 1.0f;
  bool followTilt = false;
  bool aimPivot = true;
  Vector3 aimOffset;

  float TurnSpeed() const { return turnSpeed; }
  void SetTurnSpeed(float speed) { turnSpeed = speed; }
  GameObject* Target() const { return target.Get(); }
  void SetTarget(GameObject* go) { target = go; }
  // The "Pivot" child (nullptr when the rig has none).
  Transform* Pivot() const;

  // One follow step of `dt` seconds (the late step calls it with the scaled
  // frame time).
  void Follow(float dt);

  static void Reflect(TypeBuilder<FollowCameraRig>& t);

 protected:
  void OnLateFrame() override;

 private:
  GameObject* FindPlayer() const;
  void AimPivot();
};

}  // namespace engine
