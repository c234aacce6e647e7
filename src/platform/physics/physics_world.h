// PhysicsWorld: the engine's rigid-body simulation, reached with
// PhysicsWorld::Of(engine).
//
// The engine calls PhysicsStep(dt) once per fixed step, after the
// components' OnPhysicsStep. A step, in order:
//   1. static colliders and triggers moved by code follow their transforms
//   2. wheels add their suspension and tyre forces
//   3. bodies moved by code are teleported; drag, velocities, gravity and the
//      accumulated forces reach the solver (see rigidbody.h)
//   4. the simulation advances dt; contact impulses are summed per collider
//      pair while the solver runs, nothing is called back from inside it
//   5. poses and velocities reach the bodies and their transforms
//   6. contacts are compared with the previous step and delivered: trigger
//      enters, trigger stays, trigger exits, then collision enters and
//      collision exits (enters come first, so a collider moving from one
//      volume into an adjoining one within a step is never outside both)
// A collider counts as inside a trigger in a step when the two overlap after
// the step or when the collider's path over the step (its sweep) crossed the
// trigger, so a fast collider cannot jump over a thin trigger; it leaves in
// the first step that has neither. Trigger tests are plain intersection
// tests, never contact solving, so volumes as large as the level cost little.
// Contact callbacks go to every active and enabled component on the
// collider's object and, when the collider is a child of a compound body,
// also to the components on the body's object. A collider or body leaving the world ends
// its pairs without exit callbacks.
//
// Queries (Raycast, OverlapSphere) may be made at any time from the main
// thread, also from contact callbacks; they see the poses of the last step,
// bodies moved by code since, and every collider added or removed since
// (static colliders moved by code follow at the next step). A query changes
// nothing in the simulation: a body moved by code is tested where its
// transform now is and still teleported by the next step. Nothing here is
// thread-safe.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/layers.h"
#include "platform/core/vector.h"

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class WheelCollider;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the hit collider's body, nullptr when static
};

enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The engine's physics world, added on first use.
  static PhysicsWorld& Of(Engine& engine);

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g) { gravity_ = g; }

  // Closest hit along the ray from `origin` in `direction` (normalised here)
  // within `maxDistance` (infinite: no limit), on colliders whose object's
  // layer is in `layerMask`. Triggers are skipped unless asked for; `ignore`
  // skips one body's colliders. A ray starting inside a shape does not hit it.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               std::uint32_t layerMask = Layers::kDefaultRaycastMask, QueryTriggers triggers = QueryTriggers::Ignore,
               const Rigidbody* ignore = nullptr) const;

  // Appends to `out` every collider (triggers included unless told otherwise)
  // on a layer of `layerMask` that overlaps the sphere, each once; returns how
  // many it appended.
  int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask = Layers::kAll,
                    QueryTriggers triggers = QueryTriggers::Collide) const;

  // Objects currently in the simulation: bodies, static colliders, triggers.
  int ObjectCount() const;
  // The layers of the objects of every collider in the world now (bit i:
  // layer i; triggers included). A query on a mask that shares no bit with
  // it finds nothing. Reads each collider's layer: a walk over the colliders,
  // cheaper than one query through the broadphase.
  std::uint32_t ColliderLayers() const;

  void PhysicsStep(float dt) override;
  void SceneUnloading(Scene& scene) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class WheelCollider;
  struct Impl;

  void Attach(Collider& c);
  void Detach(Collider& c);
  void Attach(Rigidbody& rb);
  void Detach(Rigidbody& rb);
  void Rebuild(Rigidbody& rb);
  void Attach(WheelCollider& w);
  void Detach(WheelCollider& w);

  Engine& engine_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
