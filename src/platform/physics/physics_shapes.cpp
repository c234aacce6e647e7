// Shape building: a collider's description, with its object's scale baked
// in, becomes a Bullet shape.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace engine {

// Needs only p.collider to be set. Nothing in p is written before a false return, so Attach can
// simply drop the proxy.
bool PhysicsWorld::Impl::BuildShape(ColliderProxy& p) {
  const Collider& c = *p.collider;
  ShapeDesc d = c.Shape();
  Vector3 s = c.transform().LossyScale();
  // A mirrored object has a negative scale, which would give negative extents, so only the
  // magnitudes count.
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  auto finite = [](float v) { return std::isfinite(v) && v > 0.0f; };
  switch (d.kind) {
    case ShapeKind::Box: {
      btVector3 half = ToBt(Scale(d.size, s) * 0.5f).absolute();
      // A flat box, say of size (2, 0, 2), keeps a half height of 1e-4 instead of zero.
      half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
      auto box = std::make_unique<btBoxShape>(half);
      // The margin lies inside the box; keep it small enough for thin boxes.
      box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
      p.shape = std::move(box);
      p.convex = true;
      return true;
    }
    case ShapeKind::Sphere: {
      // A sphere can't become an ellipsoid, so the largest axis decides: radius 0.5 at scale (1,
      // 3, 2) gives 1.5.
      float r = std::fabs(d.radius) * std::max({s.x, s.y, s.z});
      p.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
      p.convex = true;
      return true;
    }
    case ShapeKind::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      float r = std::max(std::fabs(d.radius) * across, 1e-4f);
      // The described height includes both caps, while Bullet wants only the part between them.
      // Height 2 with radius 0.5 at unit scale leaves 1; a height below the diameter leaves 0,
      // which is a sphere.
      float cylinder = std::max(0.0f, std::fabs(d.height) * s[axis] - 2.0f * r);
      if (axis == 0)
        p.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        p.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        p.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      p.convex = true;
      return true;
    }
    case ShapeKind::HeightField: {
      // The null check comes first because the later terms and the loop dereference heights. The
      // product is taken in size_t so that large grids don't overflow int.
      bool ok = d.heights && d.columns >= 2 && d.rows >= 2 && finite(d.spacing) &&
                d.heights->size() == static_cast<std::size_t>(d.columns) * static_cast<std::size_t>(d.rows);
      for (std::size_t i = 0; ok && i < d.heights->size(); ++i) ok = std::isfinite((*d.heights)[i]);
      if (!ok) {
        Log::Warning("physics: terrain '" + c.gameObject().Path() +
                     "' needs columns × rows finite heights (at least 2 × 2) and a positive spacing; it is left out");
        return false;
      }
      // Copied before the shape is made, because the shape keeps the pointer from
      // p.heights.data(). Resizing this vector later would leave that pointer dangling.
      p.heights = *d.heights;
      auto [lo, hi] = std::minmax_element(p.heights.begin(), p.heights.end());
      float minH = *lo, maxH = *hi;
      auto field =
          std::make_unique<btHeightfieldTerrainShape>(d.columns, d.rows, p.heights.data(), minH, maxH, 1, false);
      field->setLocalScaling(btVector3(d.spacing * s.x, s.y, d.spacing * s.z));
      field->buildAccelerator();
      // Bullet puts the origin at the middle of the grid and of the height range; this offset
      // brings the first sample back to the collider's pose. With 5 columns, spacing 2 and unit
      // scale, x moves by 0.5 * 4 * 2 = 4; heights from 0 to 10 move y by 5.
      p.shapeOffset.setOrigin(btVector3(0.5f * static_cast<float>(d.columns - 1) * d.spacing * s.x,
                                        0.5f * (minH + maxH) * s.y,
                                        0.5f * static_cast<float>(d.rows - 1) * d.spacing * s.z));
      p.shape = std::move(field);
      p.convex = false;
      return true;
    }
  }
  return false;
}

}  // namespace engine
