// A headless engine with the registry filled and helpers for flock scenes:
// an inactive unit template on the birds layer and masters built in code.
#pragma once

#include "platform/core/layers.h"
#include "platform/physics/sphere_collider.h"
#include "registration/register_all.h"
#include "support/engine_fixture.h"
#include "world/boid_master.h"
#include "world/boid_unit.h"

namespace test {

class FlockFixture : public EngineFixture {
 protected:
  FlockFixture() { RegisterAllTypes(); }

  // An inactive bird: BoidUnit plus a sphere collider on the birds layer.
  engine::GameObject* MakeTemplate(float colliderRadius = 0.5f) {
    engine::GameObject* t = ActiveScene().CreateObject("BirdTemplate", nullptr, false);
    t->SetLayer(engine::Layers::kBirds);
    t->AddComponent<engine::SphereCollider>()->radius = colliderRadius;
    t->AddComponent<Volant::BoidUnit>();
    return t;
  }

  Volant::BoidMaster* MakeMaster(engine::GameObject* unitTemplate, int spawnCount,
                                 engine::Transform* parent = nullptr) {
    engine::GameObject* go = ActiveScene().CreateObject("Flock", parent, false);
    auto* m = go->AddComponent<Volant::BoidMaster>();
    m->boidTemplate = unitTemplate;
    m->spawnCount = spawnCount;
    m->searchLayer = engine::Layers::Mask(engine::Layers::kBirds);
    return m;
  }

  // Every live unit of `master`.
  std::vector<Volant::BoidUnit*> UnitsOf(const Volant::BoidMaster* master) {
    std::vector<Volant::BoidUnit*> all, mine;
    Engine().FindAll(all);
    for (auto* u : all)
      if (u->master == master) mine.push_back(u);
    return mine;
  }
};

}  // namespace test
