// Registration of the physics layer: its component types (Rigidbody, the
// colliders, WheelCollider) and the "move" script action, which puts an
// object at a pose and, for a body, stops it:
//   {"at": 2, "move": "Plane", "position": [0, 5, 0], "rotation": [0, 90, 0]}
// (rotation in Euler degrees; either key may be left out).
#pragma once

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
