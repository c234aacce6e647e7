// Bird flock: spawning, the steering rules of one unit, speed, and pausing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "flock_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class BoidTest : public test::FlockFixture {
 protected:
  // A unit built directly (not spawned) at a pose, steered by `master`.
  Volant::BoidUnit* PlaceUnit(Volant::BoidMaster* master, Vector3 at, Quaternion rotation = {}) {
    engine::GameObject* go = ActiveScene().CreateObject("Bird", nullptr, false);
    go->SetLayer(engine::Layers::kBirds);
    go->transform().SetPositionAndRotation(at, rotation);
    go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    auto* u = go->AddComponent<Volant::BoidUnit>();
    u->master = master;
    go->SetActive(true);
    return u;
  }
  // Some other collider (not a bird) on a given layer.
  engine::GameObject* PlaceObstacle(Vector3 at, float radius, int layer = engine::Layers::kBirds) {
    // Built inactive: the shape is read when the collider joins the world.
    engine::GameObject* go = ActiveScene().CreateObject("Obstacle", nullptr, false);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->radius = radius;
    go->SetActive(true);
    return go;
  }
  // A master that spawns nothing and only steers: still, so units keep their
  // place, and turning in one frame all the way to the desired heading.
  Volant::BoidMaster* SteeringMaster(Vector3 at, Quaternion rotation) {
    Volant::BoidMaster* m = MakeMaster(nullptr, 0);
    m->transform().SetPositionAndRotation(at, rotation);
    m->gameObject().SetActive(true);
    m->speed = 0.0f;
    m->rotationCoefficient = 1e6f;
    return m;
  }
  static float AngleDeg(Vector3 a, Vector3 b) { return engine::Angle(a, b); }
};

TEST_F(BoidTest, MasterSpawnsUnitsAroundItselfAsSiblings) {
  engine::GameObject* tmpl = MakeTemplate();
  engine::GameObject* holder = Create("Level");
  Volant::BoidMaster* m = MakeMaster(tmpl, 25, &holder->transform());
  m->transform().SetPositionAndRotation({100, 50, 0}, Quaternion::Euler(0, 90, 0));
  m->spawnRadius = 30.0f;
  m->gameObject().SetActive(true);
  Step();

  auto units = UnitsOf(m);
  ASSERT_EQ(units.size(), 25u);
  for (auto* u : units) {
    EXPECT_TRUE(u->gameObject().activeInHierarchy());
    EXPECT_EQ(u->transform().Parent(), &holder->transform());
    EXPECT_LE(engine::Distance(u->transform().Position(), m->transform().Position()), 30.0f + 1.0f);
  }
  EXPECT_FALSE(tmpl->activeSelf()) << "the template stays a template";

  // Spawn(position): a quarter of the way from the master's rotation towards
  // a random one, so never more than 45 degrees off the master's.
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* go = m->Spawn(Vector3{1, 2, 3});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform().Position(), (Vector3{1, 2, 3}));
    EXPECT_LE(engine::Angle(go->transform().Rotation(), m->transform().Rotation()), 45.0f + 0.01f);
  }
}

TEST_F(BoidTest, SpawnCountOfZeroOrLessSpawnsNothing) {
  for (int count : {0, -3}) {
    Volant::BoidMaster* m = MakeMaster(MakeTemplate(), count);
    m->gameObject().SetActive(true);
    Step();
    EXPECT_TRUE(UnitsOf(m).empty()) << count;
  }
}

TEST_F(BoidTest, MissingTemplateIsReportedAndSpawnsNothing) {
  Volant::BoidMaster* m = MakeMaster(nullptr, 3);
  m->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(m->Spawn(), nullptr);
  EXPECT_TRUE(Logged("VOLANT BoidMaster"));
}

// Alone, a unit heads for the sum of the master's heading and the direction
// to the master: here +X and +Z, so 45 degrees between them.
TEST_F(BoidTest, LoneUnitSteersBetweenMasterHeadingAndMasterPosition) {
  Volant::BoidMaster* m = SteeringMaster({0, 0, 100}, Quaternion::Euler(0, 90, 0));
  Volant::BoidUnit* u = PlaceUnit(m, {0, 0, 0}, Quaternion::Euler(0, -90, 0));
  Step();
  Vector3 expected = Vector3{1, 0, 1}.Normalized();
  EXPECT_LT(AngleDeg(u->transform().Forward(), expected), 0.05f);
  EXPECT_EQ(u->transform().Position(), Vector3::Zero()) << "speed 0 keeps it in place";
}

// The turn is exponential in time: a fraction 1 - e^(-k·dt) of the way per
// frame, whatever the frame rate.
TEST_F(BoidTest, TurnRateIsFrameRateIndependent) {
  struct Case {
    double dt;
    int frames;
  } cases[] = {{1.0 / 60.0, 12}, {1.0 / 30.0, 6}, {0.1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    Volant::BoidMaster* m = SteeringMaster({0, 0, 1000}, Quaternion::Euler(0, 0, 0));
    m->rotationCoefficient = 5.0f;
    // Master straight ahead and heading +Z: the desired heading is +Z.
    Volant::BoidUnit* u = PlaceUnit(m, {0, 0, 0}, Quaternion::Euler(0, 90, 0));
    Step(c.frames, c.dt);
    float remaining = AngleDeg(u->transform().Forward(), Vector3::Forward());
    float expected = 90.0f * std::exp(-5.0f * static_cast<float>(c.dt * c.frames));
    EXPECT_NEAR(remaining, expected, 0.5f);
    Engine().Destroy(&u->gameObject());
    Engine().Destroy(&m->gameObject());
    Step();
  }
}

// Separation from one neighbour at distance L along +X has length
// clamp(1 - L/r, 0, 1); alignment and cohesion average over the master, the
// neighbour and the unit's own collider (n = 2: own and neighbour).
TEST_F(BoidTest, SeparationFallsOffToZeroAtTheSearchRadius) {
  const float r = 10.0f;
  const Vector3 masterAt{0, 0, 50};
  for (float l : {1.0f, 2.5f, 5.0f, 9.0f, 10.0f, 10.5f}) {
    SCOPED_TRACE(l);
    Volant::BoidMaster* m = SteeringMaster(masterAt, Quaternion::Euler(0, 0, 0));
    m->neighborDistance = r;
    Volant::BoidUnit* u = PlaceUnit(m, {0, 0, 0});
    // A large obstacle still overlaps the search sphere when its centre lies
    // at or beyond the radius.
    engine::GameObject* other = PlaceObstacle({l, 0, 0}, 1.0f);
    Step();

    float falloff = std::clamp(1.0f - l / r, 0.0f, 1.0f);
    Vector3 separation = Vector3{-1, 0, 0} * falloff;
    Vector3 alignment = (Vector3::Forward() + Vector3::Forward()) * 0.5f;
    Vector3 cohesion = ((masterAt + Vector3{l, 0, 0}) * 0.5f).Normalized();
    Vector3 desired = (separation + alignment + cohesion).Normalized();
    EXPECT_LT(AngleDeg(u->transform().Forward(), desired), 0.05f);
    float withoutSeparation = (alignment + cohesion).Normalized().x;
    if (falloff == 0.0f) {
      EXPECT_NEAR(u->transform().Forward().x, withoutSeparation, 1e-4f) << "still drawn towards the obstacle";
    } else {
      EXPECT_LT(u->transform().Forward().x, withoutSeparation - 0.01f) << "pushed away from the neighbour";
    }
    for (auto* go : {&u->gameObject(), &m->gameObject(), other}) Engine().Destroy(go);
    Step();
  }
}

// Two units steer by each other as they both stood at the start of the
// frame, whichever is stepped first.
TEST_F(BoidTest, UnitsSteerByEachOthersPosesAtTheStartOfTheFrame) {
  const float r = 10.0f;
  const Vector3 masterAt{0, 0, 50};
  Volant::BoidMaster* m = SteeringMaster(masterAt, Quaternion::Euler(0, 0, 0));
  m->neighborDistance = r;
  Volant::BoidUnit* a = PlaceUnit(m, {0, 0, 0}, Quaternion::Euler(0, 90, 0));
  Volant::BoidUnit* b = PlaceUnit(m, {3, 0, 0}, Quaternion::Euler(0, -90, 0));
  Step();
  auto expected = [&](Vector3 own, Vector3 other, Vector3 otherForward) {
    float l = engine::Distance(own, other);
    Vector3 separation = (own - other) * ((1.0f - l / r) / l);
    Vector3 alignment = (Vector3::Forward() + otherForward) * 0.5f;
    Vector3 cohesion = ((masterAt + other) * 0.5f - own).Normalized();
    return (separation + alignment + cohesion).Normalized();
  };
  EXPECT_LT(AngleDeg(a->transform().Forward(), expected({0, 0, 0}, {3, 0, 0}, Vector3::Left())), 0.05f);
  EXPECT_LT(AngleDeg(b->transform().Forward(), expected({3, 0, 0}, {0, 0, 0}, Vector3::Right())), 0.05f);
}

TEST_F(BoidTest, OnlySearchedLayersCount) {
  Volant::BoidMaster* m = SteeringMaster({0, 0, 50}, Quaternion::Euler(0, 0, 0));
  Volant::BoidUnit* u = PlaceUnit(m, {0, 0, 0});
  PlaceObstacle({1, 0, 0}, 0.5f, engine::Layers::kDefault);
  Step();
  // As if alone: master heading and master direction are both +Z.
  EXPECT_LT(AngleDeg(u->transform().Forward(), Vector3::Forward()), 0.05f);
}

TEST_F(BoidTest, NeighbourAtTheSamePointAddsNoSeparation) {
  Volant::BoidMaster* m = SteeringMaster({0, 0, 50}, Quaternion::Euler(0, 0, 0));
  Volant::BoidUnit* u = PlaceUnit(m, {0, 0, 0});
  PlaceObstacle({0, 0, 0}, 0.5f);
  Step();
  Vector3 f = u->transform().Forward();
  EXPECT_TRUE(engine::IsFinite(f));
  EXPECT_LT(AngleDeg(f, Vector3::Forward()), 0.05f);
}

TEST_F(BoidTest, SpeedFollowsNoiseAroundTheMeanAndIsConstantWithoutVariation) {
  struct Case {
    float variation;
    float minStep, maxStep;  // metres per frame at 10 m/s and 60 fps
  } cases[] = {{0.0f, 10.0f / 60.0f, 10.0f / 60.0f}, {1.0f, 0.0f, 20.0f / 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variation);
    Volant::BoidMaster* m = SteeringMaster({0, 0, 1e6f}, Quaternion::Euler(0, 0, 0));
    m->speed = 10.0f;
    m->speedVariation = c.variation;
    Volant::BoidUnit* u = PlaceUnit(m, {0, 0, 0});
    Step();
    float lo = 1e9f, hi = 0.0f;
    for (int i = 0; i < 120; ++i) {
      Vector3 before = u->transform().Position();
      Step();
      float d = engine::Distance(before, u->transform().Position());
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    EXPECT_GE(lo, c.minStep - 1e-4f);
    EXPECT_LE(hi, c.maxStep + 1e-3f);
    if (c.variation > 0.0f) {
      EXPECT_GT(hi - lo, 0.02f) << "the speed varies";
    }
    Engine().Destroy(&u->gameObject());
    Engine().Destroy(&m->gameObject());
    Step();
  }
}

TEST_F(BoidTest, TimeScaleZeroFreezesTheFlock) {
  Volant::BoidMaster* m = MakeMaster(MakeTemplate(), 30);
  m->spawnRadius = 15.0f;
  m->gameObject().SetActive(true);
  Step(30);
  auto units = UnitsOf(m);
  ASSERT_EQ(units.size(), 30u);

  Engine().time().SetTimeScale(0.0f);
  std::vector<std::pair<Vector3, Quaternion>> poses;
  for (auto* u : units) poses.emplace_back(u->transform().Position(), u->transform().Rotation());
  Step(60);
  for (std::size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(units[i]->transform().Position(), poses[i].first);
    EXPECT_EQ(units[i]->transform().Rotation(), poses[i].second);
  }

  Engine().time().SetTimeScale(1.0f);
  Step(5);
  int moved = 0;
  for (std::size_t i = 0; i < units.size(); ++i)
    if (!(units[i]->transform().Position() == poses[i].first)) ++moved;
  EXPECT_EQ(moved, 30) << "the flock flies on after the pause";
}

// A unit ahead of its master on the master's forward axis, heading away:
// alignment (the master's heading) and cohesion (back to the master) cancel.
// It must still come back to its flock rather than fly on for good.
TEST_F(BoidTest, UnitsOnTheMastersForwardAxisComeBack) {
  struct Case {
    Quaternion masterRotation;
    float ahead;     // metres along the master's forward axis
    int neighbours;  // further units placed on the same axis beside it
  } cases[] = {{Quaternion::Euler(0, 0, 0), 20.0f, 0},
               {Quaternion::Euler(0, 90, 0), 60.0f, 0},
               {Quaternion::Euler(30, -45, 0), 40.0f, 0},
               {Quaternion::Euler(0, 0, 0), 20.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    const Vector3 masterAt{0, 50, 0};
    Volant::BoidMaster* m = MakeMaster(nullptr, 0);
    m->transform().SetPositionAndRotation(masterAt, c.masterRotation);
    m->gameObject().SetActive(true);
    const Vector3 axis = c.masterRotation * Vector3::Forward();
    std::vector<Volant::BoidUnit*> units;
    for (int i = 0; i <= c.neighbours; ++i)
      units.push_back(PlaceUnit(m, masterAt + axis * (c.ahead + 3.0f * static_cast<float>(i)), c.masterRotation));
    float farthest = 0.0f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      Step();
      for (auto* u : units) farthest = std::max(farthest, engine::Distance(u->transform().Position(), masterAt));
    }
    for (auto* u : units) EXPECT_LT(engine::Distance(u->transform().Position(), masterAt), 60.0f + c.ahead);
    EXPECT_LT(farthest, 100.0f + c.ahead) << "it turned back before flying far";
    for (auto* u : units) Engine().Destroy(&u->gameObject());
    Engine().Destroy(&m->gameObject());
    Step();
  }
}

// Over time the flock wheels around its master rather than scattering.
TEST_F(BoidTest, FlockStaysAroundItsMaster) {
  Volant::BoidMaster* m = MakeMaster(MakeTemplate(), 40);
  m->spawnRadius = 20.0f;
  m->gameObject().SetActive(true);
  RunFor(30.0);
  float mean = 0.0f;
  auto units = UnitsOf(m);
  for (auto* u : units) mean += engine::Distance(u->transform().Position(), m->transform().Position());
  mean /= static_cast<float>(units.size());
  EXPECT_LT(mean, 40.0f);
}

}  // namespace
