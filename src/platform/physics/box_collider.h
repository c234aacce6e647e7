// BoxCollider: a box of edge lengths `size`, centred on `center`.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vector3 size = Vector3::One();

  ShapeDesc Shape() const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);
};

}  // namespace engine
