// The rotation maths of one flock unit's turn, inline: the shortest-arc
// rotation from the world forward axis onto a heading, the spherical
// interpolation between two rotations, and a rotation's forward axis. They
// give what Quaternion::FromToRotation, Quaternion::Slerp and
// `q * Vector3::Forward()` give, to float precision (the same formulas specialised for the
// forward axis, the interpolation by a short polynomial instead of an inverse
// cosine and three sines), and run once per unit per frame.
#pragma once

#include <cmath>

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace Volant::flock {

inline engine::Quaternion NormalizedQuaternion(float x, float y, float z, float w) {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return {};
  const float k = 1.0f / m;
  return {x * k, y * k, z * k, w * k};
}

// As Vector3::Normalized (zero below 1e-5), with one division.
inline engine::Vector3 Normalized(engine::Vector3 v) {
  const float m = v.Magnitude();
  if (!(m > 1e-5f)) return {};
  const float k = 1.0f / m;
  return {v.x * k, v.y * k, v.z * k};
}

// Shortest rotation taking (0, 0, 1) onto the unit vector `to`.
inline engine::Quaternion FromForward(engine::Vector3 to) {
  // Opposite directions have no single shortest arc; the engine's choice.
  if (to.z < -0.999999f) return engine::Quaternion::FromToRotation(engine::Vector3::Forward(), to);
  // Cross((0, 0, 1), to) = (-to.y, to.x, 0), Dot = to.z.
  return NormalizedQuaternion(-to.y, to.x, 0.0f, 1.0f + to.z);
}

// Along the shorter arc from `a` (t = 0) to `b` (t = 1), t in [0, 1]. The
// weights sin((1 − t)θ)/sin θ and sin(tθ)/sin θ come from their series in
// cos θ, summed to eight terms with the last one corrected (D. Eberly, "A
// fast and accurate algorithm for computing SLERP"): within a few units in
// the last place of the trigonometric form over every angle, with no
// inverse cosine and no sine.
inline engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
  float x = engine::Dot(a, b);
  float sign = 1.0f;
  if (x < 0.0f) {
    x = -x;
    sign = -1.0f;
  }
  constexpr float kMu = 1.90110745351730037f;
  constexpr float u[8] = {1.0f / (1 * 3),  1.0f / (2 * 5),  1.0f / (3 * 7),  1.0f / (4 * 9),
                          1.0f / (5 * 11), 1.0f / (6 * 13), 1.0f / (7 * 15), kMu / (8 * 17)};
  constexpr float v[8] = {1.0f / 3, 2.0f / 5, 3.0f / 7, 4.0f / 9, 5.0f / 11, 6.0f / 13, 7.0f / 15, kMu * 8 / 17};
  const float xm1 = x - 1.0f;
  const float d = 1.0f - t, tt = t * t, dd = d * d;
  float ct = 1.0f, cd = 1.0f;
  for (int i = 7; i >= 0; --i) {
    ct = 1.0f + (u[i] * tt - v[i]) * xm1 * ct;
    cd = 1.0f + (u[i] * dd - v[i]) * xm1 * cd;
  }
  const float wb = sign * t * ct, wa = d * cd;
  return NormalizedQuaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
}

// q · (0, 0, 1).
inline engine::Vector3 ForwardOf(engine::Quaternion q) {
  return {2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
}

}  // namespace Volant::flock
