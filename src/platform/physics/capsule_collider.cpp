/*
 * Fills a shape description with the capsule's unscaled radius, total length and axis index,
 * leaving box and height-field members at their defaults; reflection adds the same three fields to
 * the inherited ones.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

ShapeDesc CapsuleCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Inherit<Collider>();
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
