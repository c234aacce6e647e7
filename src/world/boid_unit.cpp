/*
 * Enrols a unit in the engine's FlockSpace while it is enabled and swaps its physics colliders for
 * a bounding sphere there. OnDisabled undoes both. The per-frame work is handed to the space,
 * which steps all units together.
 */
#include "world/boid_unit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/physics/collider.h"
#include "platform/scene_io/type_registry.h"
#include "world/boid_master.h"
#include "world/flock_space.h"

namespace Volant {

namespace {

// Radius of a sphere around the collider's centre that holds its shape.
float BoundingRadius(const engine::Collider& c) {
  engine::ShapeDesc d = c.Shape();
  engine::Vector3 s = c.transform().LossyScale();
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  switch (d.kind) {
    case engine::ShapeKind::Sphere:
      return std::fabs(d.radius) * scale;
    case engine::ShapeKind::Box:
      // Half the scaled diagonal: a box of 2 by 2 by 1 at scale 1 gives 1.5.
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
  _space = &FlockSpace::Of(e);
  std::vector<engine::Collider*> colliders;
  gameObject().GetComponents(colliders);
  if (colliders.empty()) {
    // Without a collider the unit still joins, with an empty volume.
    _space->Add(*this, {}, 0.0f, false);
    return;
  }
  engine::Collider& volume = *colliders.front();
  _space->Add(*this, volume.center, BoundingRadius(volume));
  for (engine::Collider* c : colliders) {
    // Colliders already off are not remembered, so OnDisabled will not switch them on.
    if (!c->enabled()) continue;
    c->SetEnabled(false);
    _parkedColliders.emplace_back(c);
  }
}

void BoidUnit::OnDisabled() {
  if (_space) _space->Remove(*this);
  // A unit being destroyed leaves its colliders off.
  if (!IsDestroying())
    for (const auto& c : _parkedColliders)
      if (c) c->SetEnabled(true);
  _parkedColliders.clear();
}

void BoidUnit::OnFrame() {
  // The first unit's step of the frame steps them all (see FlockSpace).
  if (_space) _space->StepUnits();
}

engine::Vector3 BoidUnit::GetSeparationVector(const engine::Transform& target) const {
  const BoidMaster* m = master.Get();
  const float searchRadius = m ? m->neighborDistance : 0.0f;
  const engine::Vector3 d = transform().Position() - target.Position();
  const float length = d.Magnitude();
  // The unit can be its own neighbour at distance 0, which must not reach the division below.
  if (!(length > 0.0f) || !(searchRadius > 0.0f)) return {};
  // With neighborDistance 10 and a gap of 4, the factor is 0.6 / 4 = 0.15, so the result has
  // length 0.6.
  return d * (engine::math::Clamp01(1.0f - length / searchRadius) / length);
}

void BoidUnit::Reflect(engine::TypeBuilder<BoidUnit>& t) {
  t.Field("master", &BoidUnit::master);
}

}  // namespace Volant
