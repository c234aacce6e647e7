// ParticleSystem: bursts and streams of small glowing points (the flash where
// a checkpoint is taken, engine smoke).
//
// Play() emits `burstCount` particles at once from the object's current world
// position and, when `rate` is above 0, keeps emitting `rate` particles per
// second until Stop(). Particles fly out at `startSpeed` within `spread`
// degrees of the object's forward axis (180: every direction), fall with
// `gravity`, shrink from `startSize` to `endSize` and fade out over
// `lifetime` seconds of scaled game time (of real time with `unscaledTime`,
// for an effect that must play out over a frozen game, such as a crash
// under the fail panel). They live in world space: moving
// the object later does not drag them along.
//
// IsPlaying() is true from Play() until Stop(), or, for a burst alone, until
// its last particle has faded. Stop() ends emission; particles in flight
// finish their lives. Clear() removes them. Emission draws from the system's
// own random stream (`seed`), so effects never disturb the game's random
// sequence and the same run gives the same particles. The simulation runs
// headless; the renderer only reads Particles().
#pragma once

#include <random>
#include <vector>

#include "platform/core/vector.h"
#include "platform/render/renderer.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
};

class ParticleSystem : public Renderer {
 public:
  // Particles alive at once; emission beyond it is dropped.
  static constexpr int kMaxParticles = 1000;

  int burstCount = 30;
  float rate = 0.0f;
  float lifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 0.4f;
  float endSize = 0.0f;
  float spread = 180.0f;
  float gravity = 0.0f;
  bool playOnAwake = false;
  bool unscaledTime = false;
  int seed = 1;

  void Play();
  void Stop();
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return playing_; }
  // Emits `count` particles now (beyond the burst; capped at kMaxParticles).
  void Emit(int count);

  const std::vector<Particle>& Particles() const { return particles_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Size of a particle of the given age.
  float SizeAt(float age) const;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 protected:
  void OnLoaded() override;
  void OnStarted() override;
  void OnFrame() override;

 private:
  Vector3 RandomDirection();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  bool playing_ = false;
  bool seeded_ = false;
  float emitDebt_ = 0;
};

}  // namespace engine
