// FlockSpace: the grid search agrees with a brute-force search, member poses
// are taken once per frame, and units keep their colliders out of the
// physics world while they fly.
#include "world/flock_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "flock_fixture.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace {

using engine::Vector3;
using Volant::BoidUnit;
using Volant::FlockSpace;

class FlockSpaceTest : public test::FlockFixture {
 protected:
  // A unit with no master: it joins the space and stands still.
  BoidUnit* Member(Vector3 at, float radius, int layer) {
    engine::GameObject* go = ActiveScene().CreateObject("Member", nullptr, false);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->radius = radius;
    auto* u = go->AddComponent<BoidUnit>();
    go->SetActive(true);
    members.push_back({u, at, radius, layer});
    return u;
  }
  FlockSpace& Space() { return FlockSpace::Of(Engine()); }

  std::vector<BoidUnit*> Grid(Vector3 c, float r, std::uint32_t mask) {
    std::vector<BoidUnit*> out;
    Space().Overlap(c, r, mask, out);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<BoidUnit*> Brute(Vector3 c, float r, std::uint32_t mask) {
    std::vector<BoidUnit*> out;
    for (const Placed& p : members)
      if ((mask >> p.layer & 1u) && engine::Distance(p.at, c) <= r + p.radius) out.push_back(p.unit);
    std::sort(out.begin(), out.end());
    return out;
  }

  struct Placed {
    BoidUnit* unit;
    Vector3 at;
    float radius;
    int layer;
  };
  std::vector<Placed> members;
};

TEST_F(FlockSpaceTest, AgreesWithBruteForce) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-60.0f, 60.0f), rad(0.1f, 2.0f);
  const int layers[] = {engine::Layers::kBirds, engine::Layers::kBirds, engine::Layers::kDefault};
  for (int i = 0; i < 400; ++i) Member({pos(rng), pos(rng) * 0.3f, pos(rng)}, rad(rng), layers[i % 3]);
  Step();
  const std::uint32_t birds = engine::Layers::Mask(engine::Layers::kBirds);
  const std::uint32_t both = birds | engine::Layers::Mask(engine::Layers::kDefault);
  // Small radii, the usual one, and within the same frame one far wider than
  // the cells were made for.
  for (float r : {0.5f, 4.0f, 10.0f, 10.0f, 35.0f, 200.0f}) {
    SCOPED_TRACE(r);
    for (int q = 0; q < 60; ++q) {
      Vector3 c{pos(rng), pos(rng) * 0.3f, pos(rng)};
      ASSERT_EQ(Grid(c, r, birds), Brute(c, r, birds));
      ASSERT_EQ(Grid(c, r, both), Brute(c, r, both));
    }
  }
  EXPECT_TRUE(Grid({0, 0, 0}, 10.0f, 0).empty()) << "no layers, no members";
}

TEST_F(FlockSpaceTest, GatherSumsTheOthersAndCountsItself) {
  const float r = 10.0f;
  BoidUnit* self = Member({0, 0, 0}, 0.5f, engine::Layers::kBirds);
  Member({4, 0, 0}, 0.5f, engine::Layers::kBirds);
  Member({0, 0, -10.3f}, 0.5f, engine::Layers::kBirds);  // volume touches the search sphere: no separation
  Member({0, 0, 0}, 0.5f, engine::Layers::kBirds);       // same point: no separation
  Member({0, 20, 0}, 0.5f, engine::Layers::kBirds);      // out of reach
  Member({1, 0, 0}, 0.5f, engine::Layers::kDefault);     // not searched
  Step();
  FlockSpace::Neighbourhood n;
  Space().Gather({0, 0, 0}, r, engine::Layers::Mask(engine::Layers::kBirds), self, n);
  EXPECT_EQ(n.count, 4);
  EXPECT_NEAR(n.separation.x, -(1.0f - 4.0f / r), 1e-5f);
  EXPECT_NEAR(n.separation.y, 0.0f, 1e-6f);
  EXPECT_NEAR(n.separation.z, 0.0f, 1e-6f);
  EXPECT_NEAR(n.position.x, 4.0f, 1e-5f);
  EXPECT_NEAR(n.position.z, -10.3f, 1e-5f);
  EXPECT_NEAR(n.forward.z, 3.0f, 1e-5f);
}

// A large flock of one radius on one layer is searched without reading each
// member's layer and radius; one member that differs (another layer, another
// radius, no collider) must bring the full test back, or the search would
// count it on layers it was not asked for, or at the wrong reach.
TEST_F(FlockSpaceTest, AGridOfOneKindStillHonoursTheOddMember) {
  enum Odd { kNone, kLayer, kRadius, kNoVolume };
  engine::GameObject* bare = nullptr;
  for (Odd odd : {kNone, kLayer, kRadius, kNoVolume}) {
    SCOPED_TRACE(static_cast<int>(odd));
    for (const Placed& p : members) Engine().Destroy(&p.unit->gameObject());
    if (bare) Engine().Destroy(bare);
    bare = nullptr;
    Step();
    members.clear();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-40.0f, 40.0f);
    for (int i = 0; i < 300; ++i) Member({pos(rng), pos(rng), pos(rng)}, 0.5f, engine::Layers::kBirds);
    // The odd one sits 3 m from the search centre: inside every reach below.
    const Vector3 centre{0, 0, 0}, at{3, 0, 0};
    if (odd == kLayer) Member(at, 0.5f, engine::Layers::kDefault);
    if (odd == kRadius) Member(at, 2.0f, engine::Layers::kBirds);
    if (odd == kNoVolume) {
      bare = ActiveScene().CreateObject("Bare", nullptr, false);
      bare->SetLayer(engine::Layers::kBirds);
      bare->transform().SetPosition(at);
      bare->AddComponent<BoidUnit>();
      bare->SetActive(true);
    }
    Step();
    const std::uint32_t birds = engine::Layers::Mask(engine::Layers::kBirds);
    const std::uint32_t other = engine::Layers::Mask(engine::Layers::kDefault);
    for (std::uint32_t mask : {birds, other, birds | other}) {
      // 1.2: only the odd radius reaches the odd member (3 m < 1.2 + 2).
      for (float r : {1.2f, 4.0f, 12.0f}) {
        FlockSpace::Neighbourhood n;
        Space().Gather(centre, r, mask, nullptr, n);
        EXPECT_EQ(n.count, static_cast<int>(Brute(centre, r, mask).size())) << "mask " << mask << " radius " << r;
      }
    }
  }
}

// Poses are read once per frame: a member moved after the frame's first
// search is still found where it stood, until the next frame.
TEST_F(FlockSpaceTest, PosesAreTakenOncePerFrame) {
  BoidUnit* u = Member({0, 0, 0}, 0.5f, engine::Layers::kBirds);
  const std::uint32_t birds = engine::Layers::Mask(engine::Layers::kBirds);
  Step();
  ASSERT_EQ(Grid({0, 0, 0}, 1.0f, birds).size(), 1u);
  u->transform().SetPosition({50, 0, 0});
  EXPECT_EQ(Grid({0, 0, 0}, 1.0f, birds).size(), 1u);
  EXPECT_TRUE(Grid({50, 0, 0}, 1.0f, birds).empty());
  Step();
  EXPECT_TRUE(Grid({0, 0, 0}, 1.0f, birds).empty());
  EXPECT_EQ(Grid({50, 0, 0}, 1.0f, birds).size(), 1u);
}

TEST_F(FlockSpaceTest, MembersJoinAndLeaveAtOnce) {
  const std::uint32_t birds = engine::Layers::Mask(engine::Layers::kBirds);
  BoidUnit* a = Member({0, 0, 0}, 0.5f, engine::Layers::kBirds);
  Step();
  ASSERT_EQ(Grid({0, 0, 0}, 5.0f, birds).size(), 1u);
  BoidUnit* b = Member({1, 0, 0}, 0.5f, engine::Layers::kBirds);
  EXPECT_EQ(Grid({0, 0, 0}, 5.0f, birds), (std::vector<BoidUnit*>{std::min(a, b), std::max(a, b)}));
  a->SetEnabled(false);
  EXPECT_EQ(Grid({0, 0, 0}, 5.0f, birds), std::vector<BoidUnit*>{b});
  Engine().Destroy(&b->gameObject());
  Step();
  EXPECT_TRUE(Grid({0, 0, 0}, 5.0f, birds).empty());
  EXPECT_EQ(Space().MemberCount(), 0);
}

// Flying units hold their colliders out of the physics world and hand them
// back when they stop.
TEST_F(FlockSpaceTest, UnitsKeepTheirCollidersOutOfThePhysicsWorld) {
  auto& physics = engine::PhysicsWorld::Of(Engine());
  BoidUnit* u = Member({0, 0, 0}, 0.5f, engine::Layers::kBirds);
  auto* collider = u->GetComponent<engine::SphereCollider>();
  Step();
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(collider->IsInWorld());
  EXPECT_EQ(physics.ObjectCount(), 0);
  u->SetEnabled(false);
  EXPECT_TRUE(collider->enabled());
  EXPECT_TRUE(collider->IsInWorld());
  u->SetEnabled(true);
  EXPECT_FALSE(collider->IsInWorld());
  Engine().Destroy(&u->gameObject());
  Step();
  EXPECT_EQ(physics.ObjectCount(), 0);
}

}  // namespace
