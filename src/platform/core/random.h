// Random: the engine's seedable random source. One instance lives in the
// engine, seeded from the command line, so the same seed repeats a run.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 12345) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }

  // Uniform float in [min, max].
  float Range(float min, float max);
  // Uniform int in [min, max) — max excluded, as game code expects for indices.
  int Range(int min, int max);
  float Value() { return Range(0.0f, 1.0f); }
  // Uniform point inside the unit ball.
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();
  // Uniformly distributed rotation.
  Quaternion Rotation();

  std::mt19937_64& Generator() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
