// Shared set-up for the physics tests: an engine fixture with helpers that
// build grounds, bodies and triggers in code, and a component that records
// every contact callback it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/rigs/rig_types.h"
#include "platform/scene_io/type_registry.h"
#include "support/engine_fixture.h"

namespace test {

// The physics and rig types in the registry, once per process.
inline void RegisterPhysicsOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
  engine::RegisterRigTypes(engine::TypeRegistry::Instance());
}

// Records contact callbacks in order: "enter:Ground", "stay:Gate", …
class ContactRecorder : public engine::Behaviour {
 public:
  struct Hit {
    std::string what;
    float impulse = 0;
    engine::Vector3 impulseVector;
    engine::Vector3 relativeVelocity;
    std::size_t contacts = 0;
    double time = 0;
  };
  std::vector<Hit> hits;

  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& h : hits) n += h.what == what;
    return n;
  }
  const Hit* First(const std::string& what) const {
    for (const auto& h : hits)
      if (h.what == what) return &h;
    return nullptr;
  }

 protected:
  void OnCollisionEnter(const engine::Collision& c) override { Record("enter:", c); }
  void OnCollisionExit(const engine::Collision& c) override { Record("exit:", c); }
  void OnTriggerEnter(engine::Collider& o) override { Record("tenter:", o); }
  void OnTriggerStay(engine::Collider& o) override { Record("tstay:", o); }
  void OnTriggerExit(engine::Collider& o) override { Record("texit:", o); }

 private:
  void Record(const char* kind, const engine::Collision& c) {
    hits.push_back({kind + c.gameObject->name(), c.ImpulseMagnitude(), c.impulse, c.relativeVelocity, c.contacts.size(),
                    engine().time().GameTime()});
  }
  void Record(const char* kind, engine::Collider& o) {
    hits.push_back({kind + o.gameObject().name(), 0, {}, {}, 0, engine().time().GameTime()});
  }
};

class PhysicsTest : public EngineFixture {
 protected:
  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(Engine()); }

  // A static box whose top face lies at `top`.
  engine::GameObject* Ground(float top = 0.0f, engine::Vector3 size = {100, 2, 100},
                             const std::string& name = "Ground") {
    engine::GameObject* g = Create(name);
    g->transform().SetPosition({0, top - size.y * 0.5f, 0});
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->Refresh();
    return g;
  }

  // A dynamic body; the collider is set up before the object wakes so that it
  // joins the world with its final shape.
  template <typename ColliderT = engine::BoxCollider>
  engine::GameObject* Body(const std::string& name, engine::Vector3 position, float mass = 1.0f) {
    engine::GameObject* go = Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<ColliderT>();
    go->AddComponent<engine::Rigidbody>()->SetMass(mass);
    return go;
  }

  engine::GameObject* Trigger(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
    engine::GameObject* go = Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    box->Refresh();
    return go;
  }

  static engine::Rigidbody& Rb(engine::GameObject* go) { return *go->GetComponent<engine::Rigidbody>(); }

  // Runs `n` physics steps exactly (one per frame of the fixed step length).
  void PhysicsSteps(int n) {
    double dt = Engine().time().FixedDeltaTime();
    for (int i = 0; i < n; ++i) Step(1, dt);
  }
};

}  // namespace test
