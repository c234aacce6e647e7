#include "platform/core/random.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

// Draws are made from raw generator output with fixed arithmetic (not through
// std::*_distribution, whose results differ between standard libraries), so a
// seed repeats on every platform.
namespace {
double Unit(std::mt19937_64& g) {
  return static_cast<double>(g() >> 11) * (1.0 / 9007199254740992.0);
}
}  // namespace

float Random::Range(float min, float max) {
  return static_cast<float>(min + (max - min) * Unit(gen_));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(gen_() % span));
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 p = InsideUnitSphere();
    float m = p.Magnitude();
    if (m > 1e-3f) return p / m;
  }
}

Quaternion Random::Rotation() {
  // Shoemake's uniform random quaternion.
  double u1 = Unit(gen_), u2 = Unit(gen_), u3 = Unit(gen_);
  double a = std::sqrt(1 - u1), b = std::sqrt(u1);
  constexpr double kTwoPi = 6.283185307179586;
  return Quaternion{static_cast<float>(a * std::sin(kTwoPi * u2)), static_cast<float>(a * std::cos(kTwoPi * u2)),
                    static_cast<float>(b * std::sin(kTwoPi * u3)), static_cast<float>(b * std::cos(kTwoPi * u3))}
      .Normalized();
}

}  // namespace engine
