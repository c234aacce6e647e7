/*
 * Builds the matrices that carry a point from model to world to view to clip space, and tests
 * spheres against the camera's frustum. Products apply the right-hand factor first, so a full
 * transform reads projection * view * model. Perspective() puts view depth into w, which
 * TransformPoint() divides by and TransformPoint4() leaves to the caller.
 */
#include "platform/render/render_math.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
      r.At(row, c) = s;
    }
  return r;
}

void Matrix4::TransformPoint4(Vector3 p, float out[4]) const {
  for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
  float v[4];
  TransformPoint4(p, v);
  // A point in the eye plane of a perspective matrix has w = 0; using 1 avoids the division by
  // zero.
  float w = v[3] != 0 ? v[3] : 1.0f;
  return {v[0] / w, v[1] / w, v[2] / w};
}

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4 r;
  Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                     rotation * Vector3{0, 0, scale.z}};
  for (int c = 0; c < 3; ++c) {
    r.At(0, c) = axes[c].x;
    r.At(1, c) = axes[c].y;
    r.At(2, c) = axes[c].z;
  }
  r.At(0, 3) = position.x;
  r.At(1, 3) = position.y;
  r.At(2, 3) = position.z;
  return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
  Quaternion inv = rotation.Inverse();
  Matrix4 r = TRS({}, inv, Vector3::One());
  // The inverse of "rotate, then move" moves back first, so the offset must itself be rotated: a
  // camera at (0, 0, -10) without rotation sees the world origin at z = 10.
  Vector3 t = inv * (-position);
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
  Matrix4 r;
  float f = 1.0f / std::tan(0.5f * fovYDegrees * math::kDegToRad);
  r.At(0, 0) = f / (aspect > 0 ? aspect : 1.0f);
  r.At(1, 1) = f;
  // With near 1 and far 3 the two terms are 2 and -3: depth 1 gives -1/1 = -1 and depth 3 gives
  // 3/3 = 1.
  r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  r.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
  r.At(3, 2) = 1;
  r.At(3, 3) = 0;
  return r;
}

Matrix4 Matrix4::Ortho(float width, float height) {
  Matrix4 r;
  r.At(0, 0) = 2.0f / width;
  r.At(1, 1) = 2.0f / height;
  r.At(0, 3) = -1;
  r.At(1, 3) = -1;
  return r;
}

NormalMatrix NormalMatrix::From(Quaternion rotation, Vector3 scale) {
  NormalMatrix n{};
  // A zero scale gives 0 instead of infinity. Results are not unit length, so normals need
  // normalising afterwards.
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  Vector3 axes[3] = {rotation * Vector3{inv(scale.x), 0, 0}, rotation * Vector3{0, inv(scale.y), 0},
                     rotation * Vector3{0, 0, inv(scale.z)}};
  for (int c = 0; c < 3; ++c) {
    n.m[c * 3 + 0] = axes[c].x;
    n.m[c * 3 + 1] = axes[c].y;
    n.m[c * 3 + 2] = axes[c].z;
  }
  return n;
}

ViewFrustum ViewFrustum::From(float fovYDegrees, float aspect, float nearClip, float farClip) {
  ViewFrustum f;
  f.tanHalfY = std::tan(0.5f * fovYDegrees * math::kDegToRad);
  f.tanHalfX = f.tanHalfY * aspect;
  f.nearClip = nearClip;
  f.farClip = farClip;
  return f;
}

bool ViewFrustum::SphereVisible(Vector3 c, float radius) const {
  if (c.z + radius < nearClip || c.z - radius > farClip) return false;
  // Distance to each side plane through the eye: plane normal (1, 0, -t)/|…|.
  auto outside = [&](float coord, float tanHalf) {
    float len = std::sqrt(1.0f + tanHalf * tanHalf);
    // Taking |coord| tests both opposite planes at once. With tanHalf 1, a centre at x = 3, z = 1
    // lies 1.41 outside, so radius 1 is rejected and radius 2 kept.
    return (std::fabs(coord) - tanHalf * c.z) / len > radius;
  };
  return !outside(c.x, tanHalfX) && !outside(c.y, tanHalfY);
}

}  // namespace engine
