// Collision: what a collision callback learns about one contact pair.
//
// A Collision is built by the physics world after a fixed step and handed to
// OnCollisionEnter / OnCollisionExit of the components on each side. It is
// always written from the receiver's point of view: `collider` is the other
// side, `impulse` is the impulse the step applied to the receiver. The
// pointers are valid for the duration of the callback only; keep a Ref to
// hold on to anything longer.
#pragma once

#include <vector>

#include "platform/core/vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;         // world position of the contact
  Vector3 normal;        // unit normal pointing from the other collider to the receiver
  float separation = 0;  // signed distance of the surfaces, negative when they overlap
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's game object
  Rigidbody* rigidbody = nullptr;    // the other collider's body; nullptr for a static collider
  Collider* thisCollider = nullptr;  // the receiver's own collider of the pair
  // Sum of the impulses the solver applied to the receiver over the step in
  // which the contact began (zero on exit), in N·s.
  Vector3 impulse;
  // Velocity of the other side minus the receiver's, at the start of that step.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;

  float ImpulseMagnitude() const { return impulse.Magnitude(); }
};

}  // namespace engine
