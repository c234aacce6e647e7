/*
 * Describes a sphere to the physics code by copying its unscaled radius into a ShapeDesc, and
 * registers that radius for reflection.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

ShapeDesc SphereCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = radius;
  return d;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Inherit<Collider>();
  t.Field("radius", &SphereCollider::radius);
}

}  // namespace engine
