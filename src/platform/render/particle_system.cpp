/*
 * Simulates particles on the CPU: emission appends to particles_, and each frame ages, moves,
 * expires and then emits. Play starts a burst and opens continuous emission, which OnFrame meters
 * out through emitDebt_. Emit is the single place where particles are created, so the cap and the
 * seeding hold for bursts, streams and direct calls alike.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void ParticleSystem::OnLoaded() {
  // Reserving the cap up front means later emission does not reallocate the vector.
  particles_.reserve(kMaxParticles);
}

void ParticleSystem::OnStarted() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Seeds once per component, so a second Play continues the random stream and gives a different
  // burst, and changing `seed` after the first emission has no effect.
  if (!seeded_) {
    random_.seed(static_cast<std::uint32_t>(seed));
    seeded_ = true;
  }
  playing_ = true;
  emitDebt_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  playing_ = false;
}

Vector3 ParticleSystem::RandomDirection() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Uniform over the spherical cap of half-angle `spread` about +Z.
  float cosMax = std::cos(math::Clamp(spread, 0.0f, 180.0f) * math::kDegToRad);
  // Equal steps in z cover equal areas of a sphere, so a uniform z gives uniform directions.
  // Spread 180 gives cosMax -1 and z from 1 down to -1; spread 0 gives z = 1, straight ahead.
  float z = 1.0f - unit(random_) * (1.0f - cosMax);
  // The max keeps a rounding error below zero from turning the root into NaN.
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  float a = unit(random_) * 2.0f * math::kPi;
  return transform().Rotation() * Vector3{r * std::cos(a), r * std::sin(a), z};
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) {
    random_.seed(static_cast<std::uint32_t>(seed));
    seeded_ = true;
  }
  Vector3 origin = transform().Position();
  std::uniform_real_distribution<float> jitter(0.7f, 1.0f);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < kMaxParticles; ++i)
    particles_.push_back({origin, RandomDirection() * (startSpeed * jitter(random_)), 0.0f});
}

float ParticleSystem::SizeAt(float age) const {
  // A lifetime of 0 or less takes endSize directly and avoids the division.
  return math::Lerp(startSize, endSize, lifetime > 0 ? age / lifetime : 1.0f);
}

void ParticleSystem::OnFrame() {
  float dt = unscaledTime ? engine().time().UnscaledDeltaTime() : engine().time().DeltaTime();
  // While time stands still nothing ages, moves or is emitted, and playing_ keeps its value.
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees their places under the cap; new ones start
  // at age 0 and first move next frame.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (playing_ && rate > 0) {
    // Carries the fraction of a particle between frames. At rate 30 and dt 0.016 the debt runs
    // 0.48, 0.96, 1.44: the third frame emits one and keeps 0.44. Without it, such short frames
    // would never emit.
    emitDebt_ += rate * dt;
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
  } else if (playing_ && particles_.empty()) {
    playing_ = false;  // a burst alone has played out
  }
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  ReflectMaterial(t);
  t.Field("burstCount", &ParticleSystem::burstCount);
  t.Field("rate", &ParticleSystem::rate);
  t.Field("lifetime", &ParticleSystem::lifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("endSize", &ParticleSystem::endSize);
  t.Field("spread", &ParticleSystem::spread);
  t.Field("gravity", &ParticleSystem::gravity);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("unscaledTime", &ParticleSystem::unscaledTime);
  t.Field("seed", &ParticleSystem::seed);
  t.ReadOnly("isPlaying", &ParticleSystem::IsPlaying);
  t.ReadOnly("particleCount", &ParticleSystem::ParticleCount);
  t.Operation("Play", &ParticleSystem::Play);
  t.Operation("Stop", &ParticleSystem::Stop);
  t.Operation("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
