/*
 * Builds an orthographic light box around a focus point, plus a cheap test for what can cast into
 * it. Fit makes an axis frame from the light direction, snaps the focus to the texel grid and
 * derives both matrices; Touches reads the centre and half extent that Fit stored.
 */
#include "platform/render/shadow_frame.h"

#include <cmath>

namespace engine {

ShadowFrame ShadowFrame::Fit(Vector3 focus, Vector3 lightDirection, float halfExtent, float depthRange, int mapSize) {
  Vector3 f = lightDirection.Normalized();
  if (f.Magnitude() < 0.5f) f = Vector3{0, -1, 0};
  // The helper must not be parallel to the light, or the cross product below would vanish; a
  // nearly vertical light therefore uses z.
  Vector3 helper = std::fabs(f.y) > 0.95f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  Vector3 right = Cross(helper, f).Normalized();
  Vector3 up = Cross(f, right);
  // Snap the focus across the light to whole texels.
  float texel = 2.0f * halfExtent / static_cast<float>(mapSize > 0 ? mapSize : 1);
  // With halfExtent 128 and a 1024 map a texel is 0.25, so 12.4 becomes 12.25.
  float x = std::floor(Dot(focus, right) / texel) * texel;
  float y = std::floor(Dot(focus, up) / texel) * texel;
  float z = Dot(focus, f);
  ShadowFrame s;
  s.centre = right * x + up * y + f * z;
  s.halfExtent = halfExtent;
  Matrix4& m = s.viewProjection;
  const Vector3 axes[3] = {right, up, f};
  const float scales[3] = {1.0f / halfExtent, 1.0f / halfExtent, 1.0f / depthRange};
  const float offsets[3] = {x, y, z};
  for (int row = 0; row < 3; ++row) {
    m.At(row, 0) = axes[row].x * scales[row];
    m.At(row, 1) = axes[row].y * scales[row];
    m.At(row, 2) = axes[row].z * scales[row];
    m.At(row, 3) = -offsets[row] * scales[row];
  }
  m.At(3, 0) = m.At(3, 1) = m.At(3, 2) = 0;
  m.At(3, 3) = 1;
  Matrix4 bias;
  for (int i = 0; i < 3; ++i) {
    bias.At(i, i) = 0.5f;
    bias.At(i, 3) = 0.5f;
  }
  s.lookup = bias * m;
  return s;
}

bool ShadowFrame::Touches(Vector3 c, float radius) const {
  Vector3 d = c - centre;
  // A generous test: the box's ground footprint is at most the diagonal wide.
  float reach = halfExtent * 1.5f + radius;
  // Height is ignored, so a caster far above the box still counts.
  return d.x * d.x + d.z * d.z <= reach * reach * 2.0f;
}

}  // namespace engine
