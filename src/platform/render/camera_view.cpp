/*
 * Turns a camera's pose and lens into one frame's matrices, frustum and pixel scale; the lens
 * values are clamped first, so everything derived from them starts from usable numbers.
 */
#include "platform/render/camera_view.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/render/camera.h"

namespace engine {

CameraView CameraView::From(const Camera* camera, int width, int height) {
  CameraView v;
  if (camera) {
    const Transform& t = camera->gameObject().transform();
    v.position = t.Position();
    v.rotation = t.Rotation();
    // A field of view outside (0, 180) cannot be projected; keep it sane.
    v.fieldOfView = math::Clamp(camera->fieldOfView, 1.0f, 179.0f);
    v.nearClip = std::max(camera->nearClip, 0.001f);
    // Far stays at least 0.01 beyond the clamped near plane, or the depth range could be empty:
    // near 5 with far 2 gives 5.01.
    v.farClip = std::max(camera->farClip, v.nearClip + 0.01f);
  }
  v.aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  v.view = Matrix4::View(v.position, v.rotation);
  v.projection = Matrix4::Perspective(v.fieldOfView, v.aspect, v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
  v.frustum = ViewFrustum::From(v.fieldOfView, v.aspect, v.nearClip, v.farClip);
  // With tanHalfY 1, a height of 1080 gives 540 pixels per unit.
  v.pixelsPerUnit = 0.5f * static_cast<float>(std::max(height, 1)) / v.frustum.tanHalfY;
  return v;
}

}  // namespace engine
