/*
 * Records the object's path as timed points, oldest first, for the ribbon to be drawn from.
 * OnLoaded reserves the full capacity, and OnLateFrame drops old points before it adds a new one.
 */
#include "platform/render/trail_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void TrailRenderer::OnLoaded() {
  points_.reserve(kMaxPoints);
}

void TrailRenderer::OnLateFrame() {
  double now = engine().time().GameTime();
  // Points are in time order, so counting stops at the first one still young enough.
  std::size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].time > static_cast<double>(time)) ++expired;
  if (expired > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
  // Comes after the expiry, so a trail that stops emitting still runs out.
  if (!emitting) return;
  Vector3 here = transform().Position();
  if (!points_.empty() && Distance(points_.back().position, here) < minVertexDistance) return;
  // Makes room first, so the vector never outgrows kMaxPoints.
  if (static_cast<int>(points_.size()) >= kMaxPoints) points_.erase(points_.begin());
  points_.push_back({here, now});
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  ReflectMaterial(t);
  t.Field("time", &TrailRenderer::time);
  t.Field("width", &TrailRenderer::width);
  t.Field("endWidth", &TrailRenderer::endWidth);
  t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  t.Field("emitting", &TrailRenderer::emitting);
  t.ReadOnly("pointCount", &TrailRenderer::PointCount);
  t.Operation("Clear", &TrailRenderer::Clear);
}

}  // namespace engine
