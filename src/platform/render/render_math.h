// Matrix4 and the camera maths of the renderer: column-major 4×4 matrices
// (GL's layout), model matrices from a pose, the view of a camera and its
// perspective projection.
//
// Conventions: the engine's axes (X right, Y up, Z forward; the view looks
// along +Z). The projection maps view depth `near`..`far` to clip depth
// -1..1, so a triangle that faces the camera appears clockwise on screen.
// Headless-safe: no GL here.
#pragma once

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  Matrix4 operator*(const Matrix4& o) const;
  // Transforms a point (w = 1) and divides by the resulting w.
  Vector3 TransformPoint(Vector3 p) const;
  // x, y, z and w of the product with (p, 1).
  void TransformPoint4(Vector3 p, float out[4]) const;

  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Inverse of a rigid pose: world to the camera's view space.
  static Matrix4 View(Vector3 position, Quaternion rotation);
  // `fovY` in degrees.
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  // Pixel rectangle (0,0)-(width,height), origin bottom left, to clip space.
  static Matrix4 Ortho(float width, float height);
};

// 3×3 column-major matrix for normals: rotation times inverse scale.
struct NormalMatrix {
  float m[9];
  static NormalMatrix From(Quaternion rotation, Vector3 scale);
};

// A camera's view frustum in view space, for rejecting what it cannot see.
struct ViewFrustum {
  float tanHalfY = 0, tanHalfX = 0, nearClip = 0, farClip = 0;
  static ViewFrustum From(float fovYDegrees, float aspect, float nearClip, float farClip);
  // Whether a sphere (centre in view space) may be visible.
  bool SphereVisible(Vector3 centre, float radius) const;
};

}  // namespace engine
