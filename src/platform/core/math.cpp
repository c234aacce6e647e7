/*
 * Computes angles, rotations and gradient noise in single precision. Rotations are built from an
 * axis and angle, Euler angles or directions, and input too short to give a direction yields a
 * default quaternion instead of a division by zero. RotateTowards measures with Angle and then
 * moves with Slerp. PerlinNoise and PerlinNoise4 share one permutation table and must keep the
 * same steps, or their results drift apart.
 */
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

float Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  float c = math::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * math::kRadToDeg;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  // Returning the target itself avoids overshoot and lets repeated calls arrive exactly. The zero
  // test matters for a negative maxDelta, which would otherwise divide zero by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.SqrMagnitude();
  // Comparing squares leaves the square root to vectors that are too long.
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return {};
  // A quaternion holds half the angle: 90 degrees about (0, 1, 0) gives sine and cosine of 45
  // degrees, so (0, 0.7071, 0, 0.7071).
  float half = degrees * math::kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Z, then X, then Y: q = qy * qx * qz.
  return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) * AngleAxis(d.z, Vector3::Forward());
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return {};
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz, so R[1][2] = -sin(pitch).
  Quaternion q = Normalized();
  // For a pure pitch of 30 degrees x is 0.2588 and w is 0.9659, so this is 0.5 and asin returns 30
  // degrees.
  float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
  float pitch, yaw, roll;
  // Near 90 degrees of pitch (from about 89.7) both arguments of the usual atan2 calls approach
  // zero, so yaw and roll can no longer be told apart.
  if (std::fabs(sinPitch) >= 0.99999f) {
    // Gimbal lock: fold roll into yaw.
    pitch = std::copysign(math::kPi / 2.0f, sinPitch);
    yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    roll = 0.0f;
  } else {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  // Results lie in [0, 360), so a pitch of -30 comes back as 330.
  return {math::WrapDegrees(pitch * math::kRadToDeg), math::WrapDegrees(yaw * math::kRadToDeg),
          math::WrapDegrees(roll * math::kRadToDeg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return {};
  Vector3 r = Cross(up, f);
  // The cross product also vanishes when `up` is zero, so that case gets a substitute too.
  if (r.SqrMagnitude() < 1e-10f) {
    // `up` is parallel to `forward`: pick any perpendicular right.
    r = Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f);
  }
  // The cross product is shorter than 1 unless `up` is a unit vector at right angles to f. After
  // this, u needs no normalizing, and `up` need only point roughly the right way.
  r = r.Normalized();
  Vector3 u = Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
  // the largest diagonal element picks the largest of x, y and z. In each branch s is four times
  // the chosen component: a half turn about y has diagonal -1, 1, -1, so s is 4 and y is 1.
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return {};
  float d = Dot(a, b);
  // For opposite directions the cross product and 1 + d both vanish, so a half turn about some
  // perpendicular axis is used. Right serves unless `a` lies along it, then Up.
  if (d < -0.999999f) {
    Vector3 axis = Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Cross(a, b);
  // Cross length sin(t) and 1 + cos(t) are in the ratio of sin(t/2) to cos(t/2), so normalizing
  // gives the half angle without trigonometry. At 90 degrees both are 1 and become 0.7071.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = math::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal inputs make sin(theta) too small to divide by accurately. A straight blend,
  // normalized, is close enough there.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // With theta at 60 degrees and t at 0.5, both weights are 0.5 / 0.866 = 0.577.
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as equal, so the result stays within 0 to 180 degrees.
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return 2.0f * std::acos(math::Clamp(d, 0.0f, 1.0f)) * math::kRadToDeg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; fmin stops at the target.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

namespace math {
namespace {
// Ken Perlin's reference permutation; fixed so noise is identical everywhere.
constexpr unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int P(int i) {
  // The mask also wraps negative indices (-1 becomes 255), so the noise repeats every 256 cells.
  return kPerm[i & 255];
}
float Fade(float t) {
  // Slope and curvature are zero at 0 and 1, so neighbouring cells join smoothly.
  return t * t * t * (t * (t * 6 - 15) + 10);
}
// One of x + y, -x + y, x - y, -x - y, x, -x, y, -y by the hash's low three
// bits, chosen without branches (the hashes of neighbouring cells follow no
// pattern a branch predictor could learn). The sums are the same operations
// as written out: x - y is x + (-y) in IEEE arithmetic, and negation only
// flips the sign bit.
std::uint32_t Bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
float FromBits(std::uint32_t b) {
  float v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}
// Hash 3 gives -x - y, 5 gives -x, and 6 gives y: bit 2 drops the sum, and bit 1 then chooses y
// over x.
float Grad(int hash, float x, float y) {
  const auto h = static_cast<std::uint32_t>(hash);
  const float a = FromBits(Bits(x) ^ ((h & 1u) << 31));     // x, negated by bit 0
  const float b = FromBits(Bits(y) ^ ((h & 2u) << 30));     // y, negated by bit 1
  const std::uint32_t single = Bits(y) ^ ((h & 1u) << 31);  // y, negated by bit 0
  const std::uint32_t pickY = 0u - ((h >> 1) & 1u);         // 6 and 7: y alone
  const std::uint32_t one = (pickY & single) | (~pickY & Bits(a));
  const std::uint32_t alone = 0u - ((h >> 2) & 1u);  // 4 to 7: one term
  return FromBits((alone & one) | (~alone & Bits(a + b)));
}
}  // namespace

float PerlinNoise(float x, float y) {
  // Floor, not truncation, keeps the fraction in range for negatives: -0.25 is cell -1 with
  // fraction 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  // Hashes of the cell's four corners, x first, then y. Adjacent cells compute the same hash for a
  // shared corner, which keeps the noise continuous.
  int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
  float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  // Raw range is about [-1, 1]; map to [0, 1].
  return Clamp01((LerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

void PerlinNoise4(float x, const float* y, float* out) {
  // PerlinNoise's steps for the four lanes at once: the part that depends
  // on x once, the rest lane by lane in the same operations (the floor by
  // truncation, exact below 2^23 where every float from there on is whole).
  using F4 = float __attribute__((vector_size(16)));
  using I4 = std::int32_t __attribute__((vector_size(16)));
  // Each mask lane must be all ones or all zeros, as vector comparisons produce.
  auto select = [](I4 mask, F4 a, F4 b) {
    return reinterpret_cast<F4>((mask & reinterpret_cast<I4>(a)) | (~mask & reinterpret_cast<I4>(b)));
  };
  auto fade = [](F4 t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
  auto grad = [](I4 hash, F4 gx, F4 gy) {
    const I4 bx = reinterpret_cast<I4>(gx), by = reinterpret_cast<I4>(gy);
    const I4 signBit = I4{} + static_cast<std::int32_t>(0x80000000u);
    // Negating a 0 or 1 spreads the bit into such a mask.
    const I4 negateFirst = -(hash & 1), negateSecond = -((hash >> 1) & 1);
    const F4 a = reinterpret_cast<F4>(bx ^ (negateFirst & signBit));
    const F4 b = reinterpret_cast<F4>(by ^ (negateSecond & signBit));
    const I4 single = by ^ (negateFirst & signBit);
    const I4 one = (negateSecond & single) | (~negateSecond & reinterpret_cast<I4>(a));
    const I4 alone = -((hash >> 2) & 1);
    return reinterpret_cast<F4>((alone & one) | (~alone & reinterpret_cast<I4>(a + b)));
  };
  const float fx = std::floor(x);
  const int xi = static_cast<int>(fx);
  const float xf = x - fx;
  const float u = Fade(xf);
  const int px0 = P(xi), px1 = P(xi + 1);

  F4 yv;
  std::memcpy(&yv, y, sizeof yv);
  const F4 truncated = __builtin_convertvector(__builtin_convertvector(yv, I4), F4);
  // Truncation rounds towards zero, so -1.25 gives -1, which is above the input and is lowered to
  // -2.
  const F4 down = select(truncated > yv, truncated - 1.0f, truncated);
  const F4 magnitude = reinterpret_cast<F4>(reinterpret_cast<I4>(yv) & 0x7fffffff);
  const F4 fy = select(magnitude < 8388608.0f, down, yv);
  const I4 yi = __builtin_convertvector(fy, I4);
  const F4 yf = yv - fy;
  const F4 v = fade(yf);
  I4 aa, ab, ba, bb;
  // Table lookups go lane by lane; px0 and px1 are already hashed, so only y is added here.
  for (int k = 0; k < 4; ++k) {
    aa[k] = P(px0 + yi[k]);
    ab[k] = P(px0 + yi[k] + 1);
    ba[k] = P(px1 + yi[k]);
    bb[k] = P(px1 + yi[k] + 1);
  }
  const F4 xf4 = F4{} + xf, xm4 = F4{} + (xf - 1);
  const F4 g1 = grad(aa, xf4, yf), g2 = grad(ba, xm4, yf);
  const F4 g3 = grad(ab, xf4, yf - 1.0f), g4 = grad(bb, xm4, yf - 1.0f);
  // Written in the operation order of LerpUnclamped, so that rounding matches PerlinNoise.
  const F4 x1 = g1 + (g2 - g1) * u;
  const F4 x2 = g3 + (g4 - g3) * u;
  const F4 raw = (x1 + (x2 - x1) * v + 1.0f) * 0.5f;
  // Clamp01: below 0 gives 0, above 1 gives 1, anything else (NaN too) itself.
  const F4 clamped = select(raw < 0.0f, F4{}, select(raw > 1.0f, F4{} + 1.0f, raw));
  std::memcpy(out, &clamped, sizeof clamped);
}

}  // namespace math
}  // namespace engine
