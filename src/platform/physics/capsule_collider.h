// CapsuleCollider: a capsule along one local axis (`direction`: 0 x, 1 y,
// 2 z). `height` is its total length, caps included; a height below the
// diameter gives a sphere.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ShapeDesc Shape() const override;
  static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace engine
