// The flock's frame step, taken for all units at once, against the flock
// rule written plainly (one unit at a time over every collider and unit),
// and its determinism over the number of worker threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "flock_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "world/flock_space.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class FlockStepTest : public test::FlockFixture {
 protected:
  // Another collider on the birds' layer: the units count it as a neighbour.
  void PlaceObstacle(Vector3 at, float radius) {
    engine::GameObject* go = ActiveScene().CreateObject("Obstacle", nullptr, false);
    go->SetLayer(engine::Layers::kBirds);
    go->transform().SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->radius = radius;
    go->SetActive(true);
  }
};

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// The next pose of every unit by the rule, from the poses they all had at
// the start of the frame: neighbours are the units whose 0.5 m volume
// overlaps the search sphere (the unit itself included) and the colliders
// the physics world finds there; the speed is constant (no variation).
std::vector<Pose> PlainRule(engine::Engine& e, const Volant::BoidMaster& m, const std::vector<Volant::BoidUnit*>& units,
                            float dt) {
  std::vector<Pose> now, next;
  for (auto* u : units) now.push_back({u->transform().Position(), u->transform().Rotation()});
  const float r = m.neighborDistance;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Vector3 p = now[i].position;
    Vector3 separation, alignment = m.transform().Forward(), cohesion = m.transform().Position();
    int n = 0;
    auto add = [&](Vector3 at, Vector3 forward, bool self) {
      ++n;
      if (self) return;
      const Vector3 d = p - at;
      const float l = d.Magnitude();
      if (l > 0.0f) separation += d * (engine::math::Clamp01(1.0f - l / r) / l);
      alignment += forward;
      cohesion += at;
    };
    for (std::size_t j = 0; j < units.size(); ++j)
      if (engine::Distance(now[j].position, p) <= r + 0.5f)
        add(now[j].position, now[j].rotation * Vector3::Forward(), i == j);
    std::vector<engine::Collider*> others;
    engine::PhysicsWorld::Of(e).OverlapSphere(p, r, others, m.searchLayer);
    for (auto* c : others) add(c->transform().Position(), c->transform().Forward(), false);
    alignment *= 1.0f / static_cast<float>(n);
    cohesion = (cohesion * (1.0f / static_cast<float>(n)) - p).Normalized();
    Vector3 steer = alignment + cohesion;
    if (steer.SqrMagnitude() < 0.0625f) steer = cohesion;
    const Quaternion target = Quaternion::FromToRotation(Vector3::Forward(), (separation + steer).Normalized());
    const Quaternion turned = Quaternion::Slerp(target, now[i].rotation, std::exp(-m.rotationCoefficient * dt));
    next.push_back({p + (turned * Vector3::Forward()) * (m.speed * dt), turned});
  }
  return next;
}

// Units searched all together (a small flock) and through the grid (a large
// one), with another collider in the flock's way.
TEST_F(FlockStepTest, AgreesWithThePlainRule) {
  struct Case {
    int units;
    float spawnRadius;
  } cases[] = {{60, 12.0f}, {400, 25.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    Volant::BoidMaster* m = MakeMaster(MakeTemplate(), c.units);
    m->spawnRadius = c.spawnRadius;
    m->speedVariation = 0.0f;
    m->transform().SetPositionAndRotation({0, 40, 0}, Quaternion::Euler(0, 30, 0));
    m->gameObject().SetActive(true);
    PlaceObstacle({3, 40, 2}, 1.0f);
    Step(45);
    auto units = UnitsOf(m);
    ASSERT_EQ(units.size(), static_cast<std::size_t>(c.units));
    for (int frame = 0; frame < 5; ++frame) {
      const std::vector<Pose> expected = PlainRule(Engine(), *m, units, static_cast<float>(kFrame));
      Step();
      for (std::size_t i = 0; i < units.size(); ++i) {
        ASSERT_LT(engine::Distance(units[i]->transform().Position(), expected[i].position), 1e-3f) << i;
        ASSERT_LT(engine::Angle(units[i]->transform().Forward(), expected[i].rotation * Vector3::Forward()), 0.05f)
            << i;
      }
    }
    for (auto* u : units) Engine().Destroy(&u->gameObject());
    Engine().Destroy(&m->gameObject());
    Step();
  }
}

// The next pose of every unit of several flocks at once, each unit by its
// own master's radius, speed and turn, its neighbours every unit (of any
// flock) on the searched layers within reach, as in PlainRule.
std::vector<Pose> PlainRuleOfFlocks(const std::vector<Volant::BoidUnit*>& units, float dt) {
  std::vector<Pose> now, next;
  for (auto* u : units) now.push_back({u->transform().Position(), u->transform().Rotation()});
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Volant::BoidMaster& m = *units[i]->master.Get();
    const float r = m.neighborDistance;
    const Vector3 p = now[i].position;
    Vector3 separation, alignment = m.transform().Forward(), cohesion = m.transform().Position();
    int n = 0;
    for (std::size_t j = 0; j < units.size(); ++j) {
      if (engine::Distance(now[j].position, p) > r + 0.5f) continue;
      ++n;
      if (i == j) continue;
      const Vector3 d = p - now[j].position;
      const float l = d.Magnitude();
      if (l > 0.0f) separation += d * (engine::math::Clamp01(1.0f - l / r) / l);
      alignment += now[j].rotation * Vector3::Forward();
      cohesion += now[j].position;
    }
    alignment *= 1.0f / static_cast<float>(n);
    cohesion = (cohesion * (1.0f / static_cast<float>(n)) - p).Normalized();
    Vector3 steer = alignment + cohesion;
    if (steer.SqrMagnitude() < 0.0625f) steer = cohesion;
    const Quaternion target = Quaternion::FromToRotation(Vector3::Forward(), (separation + steer).Normalized());
    const Quaternion turned = Quaternion::Slerp(target, now[i].rotation, std::exp(-m.rotationCoefficient * dt));
    next.push_back({p + (turned * Vector3::Forward()) * (m.speed * dt), turned});
  }
  return next;
}

// A scene's flocks (small ones, searched block by block and four units at
// a time): flocks of every size from one unit to past two groups of four,
// each with its own radius, speed and turn rate, apart and overlapping, so
// that groups end part-filled, searches reach into other flocks, and units
// of several flocks share a search.
TEST_F(FlockStepTest, SmallFlocksSideBySideAgreeWithThePlainRule) {
  struct Layout {
    const char* name;
    float spacing;  // between the flocks' masters
    float spawnRadius;
  } layouts[] = {{"apart", 200.0f, 6.0f}, {"overlapping", 4.0f, 8.0f}, {"one ball", 0.0f, 10.0f}};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    engine::GameObject* bird = MakeTemplate();
    std::vector<Volant::BoidMaster*> masters;
    const int sizes[] = {1, 2, 3, 4, 5, 7, 9};
    for (std::size_t k = 0; k < std::size(sizes); ++k) {
      Volant::BoidMaster* m = MakeMaster(bird, sizes[k]);
      m->spawnRadius = layout.spawnRadius;
      m->speedVariation = 0.0f;
      m->neighborDistance = 6.0f + 1.5f * static_cast<float>(k);
      m->speed = 6.0f + static_cast<float>(k);
      m->rotationCoefficient = 2.0f + 0.5f * static_cast<float>(k);
      m->transform().SetPositionAndRotation({layout.spacing * static_cast<float>(k), 40, 0},
                                            Quaternion::Euler(0, 25.0f * static_cast<float>(k), 0));
      m->gameObject().SetActive(true);
      masters.push_back(m);
    }
    Step(30);
    std::vector<Volant::BoidUnit*> units;
    for (std::size_t k = 0; k < masters.size(); ++k) {
      auto mine = UnitsOf(masters[k]);
      ASSERT_EQ(mine.size(), static_cast<std::size_t>(sizes[k]));
      units.insert(units.end(), mine.begin(), mine.end());
    }
    for (int frame = 0; frame < 5; ++frame) {
      const std::vector<Pose> expected = PlainRuleOfFlocks(units, static_cast<float>(kFrame));
      Step();
      for (std::size_t i = 0; i < units.size(); ++i) {
        ASSERT_LT(engine::Distance(units[i]->transform().Position(), expected[i].position), 1e-3f) << i;
        ASSERT_LT(engine::Angle(units[i]->transform().Forward(), expected[i].rotation * Vector3::Forward()), 0.05f)
            << i;
      }
    }
    for (auto* u : units) Engine().Destroy(&u->gameObject());
    for (auto* m : masters) Engine().Destroy(&m->gameObject());
    Engine().Destroy(bird);
    Step();
  }
}

// A flock large enough for the worker threads flies bit for bit the same on
// any number of them.
TEST_F(FlockStepTest, SameFlightOnAnyNumberOfThreads) {
  auto fly = [](int workers) {
    auto e = std::make_unique<engine::Engine>();
    Volant::FlockSpace::Of(*e).SetWorkerCount(workers);
    engine::GameObject* bird = e->ActiveScene().CreateObject("Bird", nullptr, false);
    bird->SetLayer(engine::Layers::kBirds);
    bird->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    bird->AddComponent<Volant::BoidUnit>();
    engine::GameObject* go = e->ActiveScene().CreateObject("Flock", nullptr, false);
    auto* m = go->AddComponent<Volant::BoidMaster>();
    m->boidTemplate = bird;
    m->spawnCount = Volant::FlockSpace::kParallelUnits + 500;
    m->spawnRadius = 60.0f;
    m->searchLayer = engine::Layers::Mask(engine::Layers::kBirds);
    go->SetActive(true);
    for (int i = 0; i < 90; ++i) e->Step(1.0 / 60.0);
    std::vector<Volant::BoidUnit*> units;
    e->FindAll(units);
    std::vector<Pose> poses;
    for (auto* u : units) poses.push_back({u->transform().Position(), u->transform().Rotation()});
    return poses;
  };
  const std::vector<Pose> alone = fly(0);
  ASSERT_EQ(alone.size(), static_cast<std::size_t>(Volant::FlockSpace::kParallelUnits + 500));
  for (int workers : {1, 3, 7}) {
    SCOPED_TRACE(workers);
    const std::vector<Pose> shared = fly(workers);
    ASSERT_EQ(shared.size(), alone.size());
    EXPECT_EQ(std::memcmp(shared.data(), alone.data(), alone.size() * sizeof(Pose)), 0);
  }
}

}  // namespace
