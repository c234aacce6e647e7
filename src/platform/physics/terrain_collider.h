// TerrainCollider: static ground described as a grid of heights.
//
// `columns` samples along the object's x axis and `rows` along its z axis,
// `spacing` metres apart; `heights` lists them row by row (all columns of
// row 0 first). Sample (0, 0) lies at the collider's centre point, so the
// grid covers x in [0, (columns-1)·spacing] and z in [0, (rows-1)·spacing]
// of the object's local space. A grid that does not match its counts is
// reported once and left out of the world.
//
// Terrain is always static: under a Rigidbody it is still placed as static
// ground, with a warning.
#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace engine {

class TerrainCollider : public Collider {
 public:
  int columns = 0;
  int rows = 0;
  float spacing = 1.0f;
  std::vector<float> heights;

  // Whether the grid is usable: at least 2×2 samples, one height per sample,
  // a positive spacing and finite heights.
  bool IsValid() const;

  ShapeDesc Shape() const override;
  static void Reflect(TypeBuilder<TerrainCollider>& t);
};

}  // namespace engine
