// CameraView: what the renderer needs of the camera for one frame, made from
// the main camera (or a default view when the scene has none). Headless-safe.
#pragma once

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"
#include "platform/render/render_math.h"

namespace engine {

class Camera;

struct CameraView {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60, nearClip = 0.3f, farClip = 2000, aspect = 1;
  // Pixels one unit spans across the view axis at a view depth of one unit.
  float pixelsPerUnit = 1;
  Matrix4 view, projection, viewProjection;
  ViewFrustum frustum;

  Vector3 Right() const { return rotation * Vector3::Right(); }
  Vector3 Up() const { return rotation * Vector3::Up(); }
  Vector3 Forward() const { return rotation * Vector3::Forward(); }

  // `camera` may be null: then a view from the origin looking along +Z.
  static CameraView From(const Camera* camera, int width, int height);
};

}  // namespace engine
