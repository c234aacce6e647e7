// Collider: the solid or trigger shape of a game object in the physics world.
//
// A collider joins the physics world while it is active and enabled. It
// belongs to the nearest Rigidbody on its own object or a parent; colliders
// of one body (on the body's object and its children) form one compound
// body. A collider with no body is static. A trigger (`isTrigger`) never
// blocks anything: it reports OnTriggerEnter / OnTriggerStay / OnTriggerExit
// for every collider that overlaps it, provided one of the two has a body.
//
// The shape fields and `isTrigger` are read when the collider joins the
// world; after changing them at run time call Refresh(). The object's scale
// (lossy scale) is baked into the shape at that moment too. Tag and layer
// are read from the game object whenever they are needed.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {

template <typename T>
class TypeBuilder;
class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// What the physics world keeps in a collider while it is in the world.
struct ColliderState {
  ColliderProxy* proxy = nullptr;  // the shape in the simulation
  Rigidbody* attached = nullptr;   // the body it moves with; nullptr when static
};

enum class ShapeKind { Box, Sphere, Capsule, HeightField };

// A shape in the collider's own axes, before the object's scale.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vector3 size = Vector3::One();  // box: full edge lengths
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule: total length including both caps
  int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
  // Height field: `columns` samples along x, `rows` along z, `spacing` metres
  // apart, heights row by row (z-major); sample (0, 0) lies at the collider's
  // centre point.
  int columns = 0;
  int rows = 0;
  float spacing = 1.0f;
  const std::vector<float>* heights = nullptr;
};

class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  // Offset of the shape from the object's origin, in its local axes.
  Vector3 center;

  // The body this collider moves with (its own or a parent's); nullptr when
  // static or not in the world.
  Rigidbody* attachedRigidbody() const { return state_.attached; }
  // Whether the collider is currently part of the physics world.
  bool IsInWorld() const { return state_.proxy != nullptr; }
  // Rebuilds the collider in the physics world from its current fields
  // (nothing while it is inactive or disabled: enabling reads them anyway).
  void Refresh();

  virtual ShapeDesc Shape() const = 0;

  static void Reflect(TypeBuilder<Collider>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  ColliderState state_;
};

}  // namespace engine
