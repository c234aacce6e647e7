// The rotation maths of one flock unit's turn, inline: the shortest-arc
// rotation from the world forward axis onto a heading, the spherical
// interpolation between two rotations, and a rotation's forward axis. They
// give what Quaternion::FromToRotation, Quaternion::Slerp and
// `q * Vector3::Forward()` give (the same formulas, specialised for the
// forward axis and with one sine-cosine pair instead of three sines), and run
// once per unit per frame.
#pragma once

#include <cmath>

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace Volant::flock {

inline engine::Quaternion NormalizedQuaternion(float x, float y, float z, float w) {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return {};
  return {x / m, y / m, z / m, w / m};
}

// Shortest rotation taking (0, 0, 1) onto the unit vector `to`.
inline engine::Quaternion FromForward(engine::Vector3 to) {
  // Opposite directions have no single shortest arc; the engine's choice.
  if (to.z < -0.999999f) return engine::Quaternion::FromToRotation(engine::Vector3::Forward(), to);
  // Cross((0, 0, 1), to) = (-to.y, to.x, 0), Dot = to.z.
  return NormalizedQuaternion(-to.y, to.x, 0.0f, 1.0f + to.z);
}

// Along the shorter arc from `a` (t = 0) to `b` (t = 1), t in [0, 1].
inline engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
  float d = engine::Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    // sin((1 - t)θ) = sin θ cos tθ − cos θ sin tθ, with cos θ = d.
    const float theta = std::acos(d);
    const float s = std::sqrt(1.0f - d * d);
    const float st = std::sin(t * theta), ct = std::cos(t * theta);
    wb = st / s;
    wa = ct - d * wb;
  }
  return NormalizedQuaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
}

// q · (0, 0, 1).
inline engine::Vector3 ForwardOf(engine::Quaternion q) {
  return {2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
}

}  // namespace Volant::flock
