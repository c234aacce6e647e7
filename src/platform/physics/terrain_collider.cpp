/*
 * Checks a grid of heights and describes it as a height-field shape that refers to the samples
 * without copying them.
 */
#include "platform/physics/terrain_collider.h"

#include <cmath>

#include "platform/scene_io/type_registry.h"

namespace engine {

bool TerrainCollider::IsValid() const {
  // The negated comparison makes a NaN spacing fail too.
  if (columns < 2 || rows < 2 || !(spacing > 0.0f) || !std::isfinite(spacing)) return false;
  // Widening before the multiplication keeps large counts from overflowing int.
  if (heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return false;
  for (float h : heights)
    if (!std::isfinite(h)) return false;
  return true;
}

ShapeDesc TerrainCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::HeightField;
  d.columns = columns;
  d.rows = rows;
  d.spacing = spacing;
  // Points at the member vector, so the descriptor must not be used after this collider is gone.
  d.heights = &heights;
  return d;
}

void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>& t) {
  t.Inherit<Collider>();
  t.Field("columns", &TerrainCollider::columns);
  t.Field("rows", &TerrainCollider::rows);
  t.Field("spacing", &TerrainCollider::spacing);
  t.Field("heights", &TerrainCollider::heights);
}

}  // namespace engine
