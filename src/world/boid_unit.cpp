#include "world/boid_unit.h"

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/type_registry.h"
#include "world/boid_master.h"

namespace Volant {

namespace {

// Shared by every unit: the engine runs frame steps on one thread, one at a
// time, so a single buffer serves them all and stops growing once it has
// held the largest neighbourhood.
std::vector<engine::Collider*>& NeighbourBuffer() {
  static std::vector<engine::Collider*> buffer = [] {
    std::vector<engine::Collider*> v;
    v.reserve(256);
    return v;
  }();
  return buffer;
}

}  // namespace

void BoidUnit::OnFrame() {
  const BoidMaster* m = master.Get();
  if (!m) return;
  engine::Engine& e = engine();
  const float dt = e.time().DeltaTime();
  // Paused: the turn and the step would both be nil.
  if (!(dt > 0.0f)) return;
  engine::Transform& self = transform();

  const engine::Vector3 position = self.Position();
  const engine::Quaternion rotation = self.Rotation();

  const engine::Transform& mt = m->transform();
  engine::Vector3 separation;
  engine::Vector3 alignment = mt.Forward();
  engine::Vector3 cohesion = mt.Position();

  std::vector<engine::Collider*>& found = NeighbourBuffer();
  found.clear();
  engine::PhysicsWorld::Of(e).OverlapSphere(position, m->neighborDistance, found, m->searchLayer);
  const std::size_t n = found.size();
  const engine::GameObject* own = &gameObject();
  for (const engine::Collider* c : found) {
    if (&c->gameObject() == own) continue;
    const engine::Transform& t = c->transform();
    separation += GetSeparationVector(t);
    alignment += t.Forward();
    cohesion += t.Position();
  }

  const float k = 1.0f / static_cast<float>(n > 0 ? n : 1);
  alignment *= k;
  cohesion = (cohesion * k - position).Normalized();

  const engine::Vector3 desired = separation + alignment + cohesion;
  engine::Quaternion turned = rotation;
  if (desired.SqrMagnitude() > 1e-12f) {
    const engine::Quaternion target = engine::Quaternion::FromToRotation(engine::Vector3::Forward(), desired.Normalized());
    if (!(target == rotation))
      turned = engine::Quaternion::Slerp(target, rotation, std::exp(-m->rotationCoefficient * dt));
  }

  const float noise = engine::math::PerlinNoise(e.time().TimeF(), e.random().Value() * 10.0f);
  const float v = m->speed * (1.0f + (2.0f * noise - 1.0f) * m->speedVariation);
  self.SetPositionAndRotation(position + (turned * engine::Vector3::Forward()) * (v * dt), turned);
}

engine::Vector3 BoidUnit::GetSeparationVector(const engine::Transform& target) const {
  const engine::Vector3 d = transform().Position() - target.Position();
  const float length = d.Magnitude();
  if (length <= 0.0f) return {};
  const BoidMaster* m = master.Get();
  const float falloff = m && m->neighborDistance > 0.0f ? engine::math::Clamp01(1.0f - length / m->neighborDistance) : 0.0f;
  return d * (falloff / length);
}

void BoidUnit::Reflect(engine::TypeBuilder<BoidUnit>& t) { t.Field("master", &BoidUnit::master); }

}  // namespace Volant
