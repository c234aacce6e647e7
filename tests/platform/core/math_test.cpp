#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, AxisConventions) {
  ExpectNear(engine::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  ExpectNear(engine::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  // Positive rotation about X lowers the nose, about Y turns it right, about Z raises the right wing.
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3::Right(), Vector3::Up());
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
  std::mt19937 rng(7);
  // Pitch stays clear of 90 degrees either way, where yaw and roll turn about the same axis and
  // can't be told apart.
  std::uniform_real_distribution<float> pitch(-85, 85), any(-180, 180);
  for (int i = 0; i < 200; ++i) {
    Vector3 e{pitch(rng), any(rng), any(rng)};
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.EulerAngles();
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(back[k], 0.0f);
      EXPECT_LT(back[k], 360.0f);
    }
    // Compares the rotations instead of the angles, since the angles come back in another range: a
    // pitch of -10 returns as 350.
    EXPECT_LT(engine::Angle(Quaternion::Euler(back), q), 0.1f);
  }
  ExpectNear(Quaternion::Euler(-10, 0, 0).EulerAngles(), {350, 0, 0}, 1e-3f);
}

TEST(MathTest, LookFromToAndSlerp) {
  Vector3 dir = Vector3{1, 2, 3}.Normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir);
  ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());  // degenerate up
  ExpectNear(Quaternion::FromToRotation(Vector3::Right(), dir) * Vector3::Right(), dir);
  // Opposite vectors have a zero cross product, so it gives no axis and the function has to choose
  // one itself.
  ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(), Vector3::Left());
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(engine::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), Quaternion::Slerp(a, b, 1.0f));
}

TEST(MathTest, ScalarHelpers) {
  namespace m = engine::math;
  EXPECT_EQ(m::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  // The factor is clamped to 1; without that the result would be 15.
  EXPECT_EQ(m::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(m::InverseLerp(2, 4, 3), 0.5f);
  // An empty range gives 0 instead of a division by zero.
  EXPECT_EQ(m::InverseLerp(2, 2, 3), 0.0f);
  EXPECT_EQ(m::SmoothStep(0, 1, 0.5f), 0.5f);
  EXPECT_EQ(m::WrapDegrees(-90.0f), 270.0f);
  EXPECT_EQ(m::WrapDegrees(360.0f), 0.0f);
  // The limits start crossed over, so the samples alone decide the spread checked at the end, and
  // a value outside 0 to 1 would still show up.
  float lo = 1, hi = 0;
  for (int i = 0; i < 1000; ++i) {
    float n = m::PerlinNoise(i * 0.37f, i * 0.11f);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.3f);  // it varies
  EXPECT_EQ(m::PerlinNoise(1.5f, 2.5f), m::PerlinNoise(1.5f, 2.5f));
}

// The noise's values bit for bit over a field of points that meets every
// gradient many times: terrain, camera shake and the birds' speeds are made
// from it, so a change in any gradient's sign or sum shows here.
TEST(MathTest, PerlinNoiseKeepsItsValuesBitForBit) {
  std::uint64_t hash = 1469598103934665603ull;
  for (int i = -600; i < 600; ++i) {
    for (int j = -20; j < 20; ++j) {
      const float n = engine::math::PerlinNoise(i * 0.173f, j * 0.731f + i * 0.01f);
      std::uint32_t bits;
      std::memcpy(&bits, &n, sizeof bits);
      for (int k = 0; k < 4; ++k) {
        hash ^= (bits >> (8 * k)) & 255u;
        hash *= 1099511628211ull;
      }
    }
  }
  EXPECT_EQ(hash, 0x511c411f2498159dull);
}

// Four lanes of noise give what one point at a time gives, bit for bit,
// whatever the lanes hold: fractions, whole numbers either side of zero,
// zeros of both signs, values too large to have a fraction.
TEST(MathTest, PerlinNoiseFourAtOnceMatchesOneAtATime) {
  const float xs[] = {0.0f, 0.37f, -4.25f, 17.0f, 123.456f, -0.0f};
  const float ys[][4] = {{0.0f, -0.0f, 1.0f, -1.0f},
                         {0.5f, 9.99f, 3.0f, 7.25f},
                         {-0.75f, -2.0f, -2.5f, 255.5f},
                         {256.25f, -300.1f, 1e6f, -8388608.0f},
                         {8388607.5f, 1e20f, 0.001f, 4.0f}};
  for (float x : xs) {
    for (const auto& y : ys) {
      float four[4];
      engine::math::PerlinNoise4(x, y, four);
      for (int k = 0; k < 4; ++k) {
        const float one = engine::math::PerlinNoise(x, y[k]);
        EXPECT_EQ(std::memcmp(&one, &four[k], sizeof one), 0) << x << ", " << y[k] << ": " << one << " vs " << four[k];
      }
    }
  }
}

TEST(MathTest, RandomSourceRepeatsForASeedAndStaysInRange) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    Vector3 p = a.InsideUnitSphere();
    EXPECT_EQ(p, b.InsideUnitSphere());
    EXPECT_LE(p.SqrMagnitude(), 1.0f);
    int n = a.Range(3, 7);
    // Both sources must draw the same things in the same order; leaving out a draw on b would
    // shift all its later values.
    b.Range(3, 7);
    EXPECT_GE(n, 3);
    // The upper bound for integers is exclusive: Range(3, 7) gives 3 to 6.
    EXPECT_LT(n, 7);
    Quaternion q = a.Rotation();
    b.Rotation();
    EXPECT_NEAR(std::sqrt(engine::Dot(q, q)), 1.0f, 1e-5f);
  }
}

}  // namespace
