/*
 * Projects a world point into UI pixels by moving it into camera space and dividing by depth, or,
 * when it is not beyond the near plane, by pushing it off screen along its sideways direction.
 */
#include "platform/render/screen_projection.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/camera_view.h"

namespace engine {

ScreenProjection ProjectToScreen(const CameraView& view, Vector2 screenSize, Vector3 world) {
  ScreenProjection out;
  const Vector3 local = view.rotation.Inverse() * (world - view.position);
  out.depth = local.z;
  const Vector2 centre = screenSize * 0.5f;
  // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
  const float tanHalfY = std::tan(0.5f * math::Clamp(view.fieldOfView, 1.0f, 179.0f) * math::kDegToRad);
  const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
  const float tanHalfX = tanHalfY * aspect;
  if (local.z > view.nearClip) {
    out.inFront = true;
    const float nx = local.x / (local.z * tanHalfX);
    const float ny = local.y / (local.z * tanHalfY);
    out.position = {centre.x + nx * centre.x, centre.y + ny * centre.y};
    out.onScreen =
        out.position.x >= 0 && out.position.x <= screenSize.x && out.position.y >= 0 && out.position.y <= screenSize.y;
    return out;
  }
  // Behind: the sideways and vertical offsets still say which way to turn.
  Vector2 dir{local.x / tanHalfX, local.y / tanHalfY};
  if (dir.SqrMagnitude() < 1e-8f) dir = {0, -1};
  dir = dir.Normalized();
  // Longer than the half diagonal, so the result is off screen in any direction: 800 x 600 gives
  // 2801 against 500.
  const float reach = 2.0f * (screenSize.x + screenSize.y) + 1.0f;
  out.position = centre + dir * reach;
  return out;
}

}  // namespace engine
