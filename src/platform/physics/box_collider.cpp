/*
 * Describes a box by its unscaled edge lengths and reflects that size beside the inherited
 * collider fields.
 */
#include "platform/physics/box_collider.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

ShapeDesc BoxCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.size = size;
  return d;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Inherit<Collider>();
  t.Field("size", &BoxCollider::size);
}

}  // namespace engine
