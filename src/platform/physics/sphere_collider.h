// SphereCollider: a sphere of `radius`, centred on `center`. A non-uniform
// scale uses its largest axis.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  ShapeDesc Shape() const override;
  static void Reflect(TypeBuilder<SphereCollider>& t);
};

}  // namespace engine
