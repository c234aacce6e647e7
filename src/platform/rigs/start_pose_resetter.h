// StartPoseResetter: puts an object back where it stood when the level
// started.
//
// The pose (world position and rotation) is recorded when the component
// starts. DelayedReset(delay) waits `delay` seconds of scaled time (a delay
// of 0 still waits for the next routines stage of the frame), then restores
// that pose, stops the object's Rigidbody if it has one (velocity and angular
// velocity zero; the move is a teleport, never a sweep) and sends the
// message "Reset" to every component of the object. Several requests may be
// pending; each runs. Pending requests end with the component.
#pragma once

#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

template <typename T>
class TypeBuilder;

class StartPoseResetter : public Behaviour {
 public:
  void DelayedReset(float delay);
  // Restores the start pose at once.
  void ResetNow();

  Vector3 startPosition() const { return startPosition_; }
  Quaternion startRotation() const { return startRotation_; }

  static void Reflect(TypeBuilder<StartPoseResetter>& t);

 protected:
  void OnStarted() override;

 private:
  Vector3 startPosition_;
  Quaternion startRotation_;
};

}  // namespace engine
