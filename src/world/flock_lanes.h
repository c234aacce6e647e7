// Four lanes of flock arithmetic: the vector types of the neighbour search
// and the four-unit forms of the turn maths in flock_turn.h, one unit per
// lane. Each lane performs the very operations of the one-unit form, in the
// same order, in plain IEEE single precision (no fused multiply-add, no
// reciprocal estimates), so a lane's result equals the one-unit result bit
// for bit, with or without vector instructions.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Volant::flock {

using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

inline F4 Load(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline I4 Load(const std::uint32_t* p) {
  I4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline F4 Splat(float v) {
  return F4{v, v, v, v};
}
inline I4 Splat(std::int32_t v) {
  return I4{v, v, v, v};
}
// `v` where the mask is set, +0 elsewhere.
inline F4 Keep(I4 mask, F4 v) {
  return reinterpret_cast<F4>(mask & reinterpret_cast<I4>(v));
}
// `a` where the mask is set, `b` elsewhere.
inline F4 Select(I4 mask, F4 a, F4 b) {
  return reinterpret_cast<F4>((mask & reinterpret_cast<I4>(a)) | (~mask & reinterpret_cast<I4>(b)));
}
inline F4 Sqrt(F4 v) {
#if defined(__SSE2__)
  return reinterpret_cast<F4>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
  return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
inline float Sum(F4 v) {
  return (v[0] + v[1]) + (v[2] + v[3]);
}
// The first three columns of the rows a, b, c, d: x = {a0, b0, c0, d0}, and
// so on.
inline void Columns(F4 a, F4 b, F4 c, F4 d, F4& x, F4& y, F4& z) {
  const F4 ab0 = __builtin_shufflevector(a, b, 0, 4, 1, 5), cd0 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
  const F4 ab1 = __builtin_shufflevector(a, b, 2, 6, 3, 7), cd1 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
  x = __builtin_shufflevector(ab0, cd0, 0, 1, 4, 5);
  y = __builtin_shufflevector(ab0, cd0, 2, 3, 6, 7);
  z = __builtin_shufflevector(ab1, cd1, 0, 1, 4, 5);
}
// Bit k set when lane k of the mask is set.
inline unsigned MoveMask(I4 m) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
  return static_cast<unsigned>((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
#endif
}

struct Vector4s {
  F4 x, y, z;
};
struct Quaternion4s {
  F4 x, y, z, w;
};

inline Vector4s operator+(const Vector4s& a, const Vector4s& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector4s operator-(const Vector4s& a, const Vector4s& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector4s operator*(const Vector4s& a, F4 k) {
  return {a.x * k, a.y * k, a.z * k};
}
inline F4 SqrMagnitude(const Vector4s& v) {
  return v.x * v.x + v.y * v.y + v.z * v.z;
}
inline Vector4s Select(I4 mask, const Vector4s& a, const Vector4s& b) {
  return {Select(mask, a.x, b.x), Select(mask, a.y, b.y), Select(mask, a.z, b.z)};
}
inline Quaternion4s Select(I4 mask, const Quaternion4s& a, const Quaternion4s& b) {
  return {Select(mask, a.x, b.x), Select(mask, a.y, b.y), Select(mask, a.z, b.z), Select(mask, a.w, b.w)};
}
// Lanes where all four parts are equal (as Quaternion's operator==).
inline I4 Equal(const Quaternion4s& a, const Quaternion4s& b) {
  return (a.x == b.x) & (a.y == b.y) & (a.z == b.z) & (a.w == b.w);
}

// flock::NormalizedQuaternion, lane by lane.
inline Quaternion4s NormalizedQuaternion(F4 x, F4 y, F4 z, F4 w) {
  const F4 m = Sqrt(x * x + y * y + z * z + w * w);
  const F4 k = Splat(1.0f) / m;
  const Quaternion4s scaled{x * k, y * k, z * k, w * k};
  const Quaternion4s identity{Splat(0.0f), Splat(0.0f), Splat(0.0f), Splat(1.0f)};
  return Select(m < 1e-12f, identity, scaled);
}

// Quaternion::Normalized (a division by the length), lane by lane.
inline Quaternion4s DividedByLength(const Quaternion4s& q) {
  const F4 m = Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  const Quaternion4s scaled{q.x / m, q.y / m, q.z / m, q.w / m};
  const Quaternion4s identity{Splat(0.0f), Splat(0.0f), Splat(0.0f), Splat(1.0f)};
  return Select(m < 1e-12f, identity, scaled);
}

// flock::Normalized, lane by lane.
inline Vector4s Normalized(const Vector4s& v) {
  const F4 m = Sqrt(SqrMagnitude(v));
  const F4 k = Splat(1.0f) / m;
  return Select(m > 1e-5f, v * k, Vector4s{Splat(0.0f), Splat(0.0f), Splat(0.0f)});
}

// flock::FromForward, lane by lane, except in the lanes FromForwardIsBack
// sets (headings almost straight back, which the caller answers with the
// one-unit form).
inline Quaternion4s FromForwardNear(const Vector4s& to) {
  return NormalizedQuaternion(-to.y, to.x, Splat(0.0f), Splat(1.0f) + to.z);
}
inline I4 FromForwardIsBack(const Vector4s& to) {
  return to.z < -0.999999f;
}

// flock::Slerp, lane by lane.
inline Quaternion4s Slerp(const Quaternion4s& a, const Quaternion4s& b, F4 t) {
  F4 x = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const I4 negative = x < 0.0f;
  x = Select(negative, -x, x);
  const F4 sign = Select(negative, Splat(-1.0f), Splat(1.0f));
  constexpr float kMu = 1.90110745351730037f;
  constexpr float u[8] = {1.0f / (1 * 3),  1.0f / (2 * 5),  1.0f / (3 * 7),  1.0f / (4 * 9),
                          1.0f / (5 * 11), 1.0f / (6 * 13), 1.0f / (7 * 15), kMu / (8 * 17)};
  constexpr float v[8] = {1.0f / 3, 2.0f / 5, 3.0f / 7, 4.0f / 9, 5.0f / 11, 6.0f / 13, 7.0f / 15, kMu * 8 / 17};
  const F4 xm1 = x - 1.0f;
  const F4 d = Splat(1.0f) - t, tt = t * t, dd = d * d;
  F4 ct = Splat(1.0f), cd = Splat(1.0f);
  for (int i = 7; i >= 0; --i) {
    ct = Splat(1.0f) + (Splat(u[i]) * tt - Splat(v[i])) * xm1 * ct;
    cd = Splat(1.0f) + (Splat(u[i]) * dd - Splat(v[i])) * xm1 * cd;
  }
  const F4 wb = sign * t * ct, wa = d * cd;
  return NormalizedQuaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
}

// flock::ForwardOf, lane by lane.
inline Vector4s ForwardOf(const Quaternion4s& q) {
  return {Splat(2.0f) * (q.x * q.z + q.w * q.y), Splat(2.0f) * (q.y * q.z - q.w * q.x),
          Splat(1.0f) - Splat(2.0f) * (q.x * q.x + q.y * q.y)};
}

}  // namespace Volant::flock
