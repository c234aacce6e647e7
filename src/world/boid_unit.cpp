#include "world/boid_unit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/type_registry.h"
#include "world/boid_master.h"
#include "world/flock_space.h"

namespace Volant {

namespace {

// Shared by every unit: the engine runs frame steps on one thread, one at a
// time, so one buffer serves them all and stops growing once it has held the
// largest neighbourhood.
std::vector<engine::Collider*>& ColliderBuffer() {
  static std::vector<engine::Collider*> buffer = [] {
    std::vector<engine::Collider*> v;
    v.reserve(64);
    return v;
  }();
  return buffer;
}

// d · clamp(1 - L/r, 0, 1) / L with d = own - other and L = |d|: away from the
// other, 1 long when touching, 0 at the search radius and beyond. A
// neighbour at the same point has no direction and adds nothing.
engine::Vector3 Separation(engine::Vector3 own, engine::Vector3 other, float searchRadius) {
  const engine::Vector3 d = own - other;
  const float length = d.Magnitude();
  if (!(length > 0.0f) || !(searchRadius > 0.0f)) return {};
  return d * (engine::math::Clamp01(1.0f - length / searchRadius) / length);
}

// Radius of a sphere around the collider's centre that holds its shape.
float BoundingRadius(const engine::Collider& c) {
  engine::ShapeDesc d = c.Shape();
  engine::Vector3 s = c.transform().LossyScale();
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  switch (d.kind) {
    case engine::ShapeKind::Sphere:
      return std::fabs(d.radius) * scale;
    case engine::ShapeKind::Box:
      return 0.5f * engine::Scale(d.size, s).Magnitude();
    case engine::ShapeKind::Capsule:
      return std::max(std::fabs(d.radius), 0.5f * std::fabs(d.height)) * scale;
    default:
      return 0.5f * scale;
  }
}

}  // namespace

void BoidUnit::OnEnabled() {
  engine::Engine& e = engine();
  _physics = &engine::PhysicsWorld::Of(e);
  _space = &FlockSpace::Of(e);
  std::vector<engine::Collider*> colliders;
  gameObject().GetComponents(colliders);
  if (colliders.empty()) return;
  engine::Collider& volume = *colliders.front();
  _space->Add(*this, volume.center, BoundingRadius(volume));
  for (engine::Collider* c : colliders) {
    if (!c->enabled()) continue;
    c->SetEnabled(false);
    _parkedColliders.emplace_back(c);
  }
}

void BoidUnit::OnDisabled() {
  if (_space) _space->Remove(*this);
  if (!IsDestroying())
    for (const auto& c : _parkedColliders)
      if (c) c->SetEnabled(true);
  _parkedColliders.clear();
}

void BoidUnit::OnFrame() {
  const BoidMaster* m = master.Get();
  if (!m || !_space) return;
  engine::Engine& e = engine();
  const float dt = e.time().DeltaTime();
  // Paused: the turn and the step would both be nil.
  if (!(dt > 0.0f)) return;
  engine::Transform& self = transform();

  const engine::Vector3 position = self.Position();
  const engine::Quaternion rotation = self.Rotation();
  _framePosition = position;
  _frameSearchRadius = m->neighborDistance;

  const engine::Transform& mt = m->transform();
  engine::Vector3 separation;
  engine::Vector3 alignment = mt.Forward();
  engine::Vector3 cohesion = mt.Position();
  auto addNeighbour = [&](const engine::Transform& t) {
    separation += GetSeparationVector(t);
    alignment += t.Forward();
    cohesion += t.Position();
  };

  FlockSpace::Neighbourhood flock;
  _space->Gather(position, m->neighborDistance, m->searchLayer, this, flock);
  separation += flock.separation;
  alignment += flock.forward;
  cohesion += flock.position;

  // Anything else on the searched layers: the units' own colliders are out of
  // the physics world, so every hit here is another object.
  std::vector<engine::Collider*>& others = ColliderBuffer();
  others.clear();
  _physics->OverlapSphere(position, m->neighborDistance, others, m->searchLayer);
  const engine::GameObject* own = &gameObject();
  for (const engine::Collider* c : others)
    if (&c->gameObject() != own) addNeighbour(c->transform());

  const std::size_t n = static_cast<std::size_t>(flock.count) + others.size();
  const float k = 1.0f / static_cast<float>(n > 0 ? n : 1);
  alignment *= k;
  cohesion = (cohesion * k - position).Normalized();

  const engine::Vector3 desired = separation + alignment + cohesion;
  engine::Quaternion turned = rotation;
  if (desired.SqrMagnitude() > 1e-12f) {
    const engine::Quaternion target =
        engine::Quaternion::FromToRotation(engine::Vector3::Forward(), desired.Normalized());
    if (!(target == rotation))
      turned = engine::Quaternion::Slerp(target, rotation, std::exp(-m->rotationCoefficient * dt));
  }

  const float noise = engine::math::PerlinNoise(e.time().TimeF(), e.random().Value() * 10.0f);
  const float v = m->speed * (1.0f + (2.0f * noise - 1.0f) * m->speedVariation);
  self.SetPositionAndRotation(position + (turned * engine::Vector3::Forward()) * (v * dt), turned);
}

engine::Vector3 BoidUnit::GetSeparationVector(const engine::Transform& target) const {
  return Separation(_framePosition, target.Position(), _frameSearchRadius);
}

void BoidUnit::Reflect(engine::TypeBuilder<BoidUnit>& t) {
  t.Field("master", &BoidUnit::master);
}

}  // namespace Volant
