// TrailRenderer: a ribbon left behind by its moving object (wing-tip smoke).
//
// While `emitting`, each late step records the object's world position once
// it has moved `minVertexDistance` from the last recorded point; points older
// than `time` seconds of scaled game time are dropped, so the trail freezes
// with the game and shortens as it flies on. The ribbon is `width` wide at
// the object and narrows to `endWidth`, fading from `color` to transparent.
// Clear() erases the drawn trail at once. The recording runs headless; the
// renderer only reads Points().
#pragma once

#include <vector>

#include "platform/core/vector.h"
#include "platform/render/renderer.h"

namespace engine {

struct TrailPoint {
  Vector3 position;
  double time = 0;  // scaled game time at which it was recorded
};

class TrailRenderer : public Renderer {
 public:
  // At most this many points are kept; the oldest go first past it.
  static constexpr int kMaxPoints = 512;

  float time = 1.0f;
  float width = 0.3f;
  float endWidth = 0.0f;
  float minVertexDistance = 0.2f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  int PointCount() const { return static_cast<int>(points_.size()); }
  // Oldest first.
  const std::vector<TrailPoint>& Points() const { return points_; }

  static void Reflect(TypeBuilder<TrailRenderer>& t);

 protected:
  void OnLoaded() override;
  void OnLateFrame() override;

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace engine
