// Ray casts and sphere overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "physics_fixture.h"
#include "platform/core/layers.h"
#include "platform/physics/collider_presence.h"
#include "platform/physics/terrain_collider.h"

namespace test {
namespace {

using engine::Layers;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vector3;

// Checks ray casts and sphere overlaps in the physics world against small scenes whose distances
// can be worked out by hand. SetUp() builds a stack around x = z = 0 of ground, a box on the water
// layer, a trigger volume and a roof, and keeps the water box in hidden_ for tests that change it.
// Tests on this fixture query along that column and vary mask, trigger mode, layer or activity,
// while those on plain PhysicsTest build terrain or very large shapes of their own. A collider
// without a body that was moved needs a physics step before a query finds it in its new place.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Ground(0.0f);
    engine::GameObject* roof = Create("Roof");
    roof->transform().SetPosition({0, 20, 0});
    roof->AddComponent<engine::BoxCollider>()->size = {4, 2, 4};  // bottom at 19, top at 21
    // size is a plain field written after the component was added, so Refresh() has to bring the
    // collider in line with it. The hidden box keeps its default size and needs no such call.
    roof->GetComponent<engine::BoxCollider>()->Refresh();
    engine::GameObject* bounds = Trigger("Bounds", {0, 10, 0}, {8, 2, 8});  // 9..11
    // The default ray cast mask leaves this layer out, so a query finds the volume only with a
    // mask such as kAll and with QueryTriggers::Collide.
    bounds->SetLayer(Layers::kIgnoreRaycast);
    hidden_ = Create("Hidden");
    // A layer within the default mask, so that clearing this one bit is enough to make rays pass
    // through the box.
    hidden_->SetLayer(Layers::kWater);
    hidden_->transform().SetPosition({0, 5, 0});
    hidden_->AddComponent<engine::BoxCollider>();  // 4.5..5.5
  }
  engine::GameObject* hidden_ = nullptr;
};

TEST_F(QueryTest, RayCastFindsClosestHitWithinMaskAndLength) {
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    // Read only when a hit is expected; rows without one leave it at 0.
    float distance;
  };
  const std::uint32_t notWater = Layers::kDefaultRaycastMask & ~Layers::Mask(Layers::kWater);
  // Distances follow from the stack: from y = 8 down to the hidden box's top at 5.5 is 2.5, from
  // 15 to the trigger's top at 11 is 4, from 12 up to the roof's underside at 19 is 7, and from
  // 500 to its top at 21 is 479.
  const Case cases[] = {
      {"down onto the hidden box",
       {0, 8, 0},
       {0, -1, 0},
       engine::PhysicsWorld::kInfinity,
       Layers::kDefaultRaycastMask,
       QueryTriggers::Ignore,
       "Hidden",
       2.5f},
      {"masked layer passes through",
       {0, 8, 0},
       {0, -1, 0},
       engine::PhysicsWorld::kInfinity,
       notWater,
       QueryTriggers::Ignore,
       "Ground",
       8.0f},
      {"unlimited ray from far above",
       {0, 500, 0},
       {0, -1, 0},
       engine::PhysicsWorld::kInfinity,
       notWater,
       QueryTriggers::Ignore,
       "Roof",
       479.0f},
      {"too short", {0, 8, 0}, {0, -1, 0}, 2.0f, Layers::kDefaultRaycastMask, QueryTriggers::Ignore, nullptr, 0},
      {"direction is normalised",
       {0, 8, 0},
       {0, -10, 0},
       3.0f,
       Layers::kDefaultRaycastMask,
       QueryTriggers::Ignore,
       "Hidden",
       2.5f},
      {"triggers skipped by default",
       {0, 15, 0},
       {0, -1, 0},
       100.0f,
       Layers::kAll,
       QueryTriggers::Ignore,
       "Hidden",
       9.5f},
      {"triggers when asked", {0, 15, 0}, {0, -1, 0}, 100.0f, Layers::kAll, QueryTriggers::Collide, "Bounds", 4.0f},
      {"sideways into nothing",
       {0, 15, 0},
       {1, 0, 0},
       engine::PhysicsWorld::kInfinity,
       Layers::kAll,
       QueryTriggers::Collide,
       nullptr,
       0},
      {"upwards into the roof",
       {0, 12, 0},
       {0, 1, 0},
       engine::PhysicsWorld::kInfinity,
       Layers::kAll,
       QueryTriggers::Ignore,
       "Roof",
       7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool found = World().Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    // Past this point hit is filled in; on a miss there is nothing to compare.
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Measured again from the hit point, so a direction of length 10 can't pass with a distance
    // counted in multiples of that vector.
    EXPECT_NEAR(Distance(hit.point, c.origin), c.distance, 1e-3f);
    // The rays meet flat faces head-on, so the unit normal points straight back along the ray and
    // the dot product is -1.
    EXPECT_NEAR(Dot(hit.normal, c.direction.Normalized()), -1.0f, 1e-4f);
  }
}

TEST_F(QueryTest, RayCastSkipsAnIgnoredBodyAndReportsBodies) {
  engine::GameObject* plane = Body("Plane", {0, 30, 0});
  Rb(plane).SetUseGravity(false);
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 40, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, &Rb(plane));
  // The body is a unit box centred at y = 30, so its top is at 30.5 and the ray from 40 travels
  // 9.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  ASSERT_TRUE(World().Raycast({0, 40, 0}, {0, -1, 0}, hit, engine::PhysicsWorld::kInfinity, Layers::kDefaultRaycastMask,
                              QueryTriggers::Ignore, &Rb(plane)));
  EXPECT_EQ(hit.collider->gameObject().name(), "Roof");
  // The roof has a collider but no Rigidbody. As hit is reused, this also shows that the earlier
  // body doesn't linger in it.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, RayCastSeesCollidersAddedRemovedAndMovedByTheLastStep) {
  RaycastHit hit;
  // Deactivating takes the collider out at once: the next ray reaches the ground with no step in
  // between.
  hidden_->SetActive(false);
  ASSERT_TRUE(World().Raycast({0, 8, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  hidden_->SetActive(true);
  hidden_->transform().SetPosition({0, 6, 0});
  // The box has no body, so its new position counts from the next step on. Its top is then at 6.5,
  // which is 1.5 below the ray's start.
  PhysicsSteps(1);
  ASSERT_TRUE(World().Raycast({0, 8, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

// The grid starts at its object's position and spans (3 - 1) * 10 = 20 units each way, so x and z
// run from -10 to 10. Heights are listed row by row along z and are added to the object's y of 2.
TEST_F(PhysicsTest, RayCastMeasuresTerrainHeights) {
  engine::GameObject* g = Create("Terrain");
  g->transform().SetPosition({-10, 2, -10});
  auto* t = g->AddComponent<engine::TerrainCollider>();
  t->columns = 3;
  t->rows = 3;
  t->spacing = 10;
  // A ridge along x at the middle row.
  t->heights = {0, 0, 0, 6, 6, 6, 0, 0, 0};
  t->Refresh();
  ASSERT_TRUE(t->IsInWorld());
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 50, 0}, {0, -1, 0}, hit));  // on the ridge: 2 + 6
  EXPECT_NEAR(hit.point.y, 8.0f, 1e-3f);
  // z = -9 is one tenth of the way from the first row to the ridge: 2 + 0.1 * 6 = 2.6.
  ASSERT_TRUE(World().Raycast({-5, 50, -9}, {0, -1, 0}, hit));  // near the first row
  EXPECT_NEAR(hit.point.y, 2.6f, 1e-3f);
  ASSERT_TRUE(World().Raycast({3, 50, -5}, {0, -1, 0}, hit));  // half way up the slope
  EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
  EXPECT_FALSE(World().Raycast({30, 50, 0}, {0, -1, 0}, hit));  // beyond the grid
}

TEST_F(PhysicsTest, RayCastIsExactOnLargeBoxesAndSpheres) {
  // A runway-sized box and a big sphere, hit from just above, as wheels and
  // the altimeter do.
  engine::GameObject* runway = Ground(0.0f, {60, 2, 4000}, "Runway");
  runway->transform().SetEulerAngles({0, 30, 0});  // static colliders follow at the next step
  engine::GameObject* dome = Create("Dome");
  dome->transform().SetPosition({500, -1000, 500});
  auto* s = dome->AddComponent<engine::SphereCollider>();
  s->radius = 1000;
  s->Refresh();
  // Lets the runway take up its 30 degree turn. The outer runway points lie on its rotated long
  // axis, 1500 and 1700 units from the centre, and would miss an unrotated box 60 wide.
  PhysicsSteps(1);
  struct Case {
    Vector3 origin;
    const char* name;
    float distance;
  } cases[] = {{{750.3f, 0.5f, 1299}, "Runway", 0.5f},
               {{-850, 0.013f, -1472}, "Runway", 0.013f},
               {{500, 0.25f, 500}, "Dome", 0.25f}};
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(c.origin, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
  }
}

TEST_F(PhysicsTest, BrokenTerrainGridStaysOutOfTheWorld) {
  engine::GameObject* g = Create("Terrain");
  auto* t = g->AddComponent<engine::TerrainCollider>();
  t->columns = 3;
  t->rows = 3;
  // Three heights for a grid that needs 3 * 3 = 9.
  t->heights = {0, 0, 0};
  t->Refresh();
  EXPECT_FALSE(t->IsInWorld());
  // With the count right, another Refresh() is enough to let the same component join the world.
  t->heights.assign(9, 1.0f);
  t->Refresh();
  EXPECT_TRUE(t->IsInWorld());
  EXPECT_TRUE(Logged("needs columns"));
}

TEST_F(QueryTest, OverlapSphereListsEachColliderOnce) {
  engine::GameObject* plane = Create("Plane");
  plane->transform().SetPosition({0, 9.5f, 0});
  plane->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  engine::GameObject* wing = Create("Wing", &plane->transform());
  wing->transform().SetLocalPosition({1, 0, 0});
  wing->AddComponent<engine::BoxCollider>();
  engine::GameObject* tail = Create("Tail", &plane->transform());
  tail->transform().SetLocalPosition({-1, 0, 0});
  tail->AddComponent<engine::BoxCollider>();

  // Returns the sorted names of the colliders found, so the comparisons don't depend on the order
  // of the results. A collider listed twice would show up as a repeated name.
  auto names = [&](Vector3 c, float r, std::uint32_t mask, QueryTriggers q) {
    std::vector<engine::Collider*> out;
    int n = World().OverlapSphere(c, r, out, mask, q);
    EXPECT_EQ(n, static_cast<int>(out.size()));
    std::vector<std::string> s;
    for (auto* col : out) s.push_back(col->gameObject().name());
    std::sort(s.begin(), s.end());
    return s;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names({0, 9.5f, 0}, 1.0f, Layers::kAll, QueryTriggers::Collide), (V{"Bounds", "Tail", "Wing"}));
  EXPECT_EQ(names({0, 9.5f, 0}, 1.0f, Layers::kAll, QueryTriggers::Ignore), (V{"Tail", "Wing"}));
  // The sphere covers x from 0.7 to 1.7 and so touches only the wing at 0.5 to 1.5. It is inside
  // the trigger volume too, but the default mask drops that layer even though triggers are asked
  // for.
  EXPECT_EQ(names({1.2f, 9.5f, 0}, 0.5f, Layers::kDefaultRaycastMask, QueryTriggers::Collide), (V{"Wing"}));
  EXPECT_EQ(names({0, 5, 0}, 0.6f, Layers::kAll, QueryTriggers::Collide), (V{"Hidden"}));
  EXPECT_EQ(names({0, 5, 0}, 0.6f, Layers::kDefaultRaycastMask & ~Layers::Mask(Layers::kWater), QueryTriggers::Collide),
            V{});
  EXPECT_EQ(names({0, 30, 30}, 1.0f, Layers::kAll, QueryTriggers::Collide), V{});
  // Results are appended, and the count is that of the new ones.
  std::vector<engine::Collider*> out{nullptr};
  // The list already holds one null entry, so one hit returns 1 and leaves a size of 2.
  EXPECT_EQ(World().OverlapSphere({0, 5, 0}, 0.6f, out), 1);
  EXPECT_EQ(out.size(), 2u);
}

// The layers the world's colliders sit on: a layer counts while a collider
// on it is in the world, as its object's layer stands now (also when the
// layer changes after the collider joined); the yes-or-no presence answer
// agrees with the overlap list throughout.
TEST_F(QueryTest, ColliderLayersFollowJoinsLeavesAndLayerChanges) {
  const std::uint32_t birds = Layers::Mask(Layers::kBirds), solid = Layers::Mask(Layers::kDefault);
  // Asks the same question through both queries and fails if they disagree, so each use below
  // checks the presence answer as well as the expected result.
  auto present = [&](Vector3 c, float r, std::uint32_t mask) {
    std::vector<engine::Collider*> out;
    const bool listed = World().OverlapSphere(c, r, out, mask) > 0;
    EXPECT_EQ(engine::AnyColliderOverlaps(World(), c, r, mask), listed);
    return listed;
  };
  EXPECT_EQ(World().ColliderLayers(), solid | Layers::Mask(Layers::kIgnoreRaycast) | Layers::Mask(Layers::kWater));
  EXPECT_FALSE(present({0, 5, 0}, 0.6f, birds));

  engine::GameObject* bird = Create("Bird");
  bird->transform().SetPosition({30, 5, 30});
  bird->SetLayer(Layers::kBirds);
  auto* sphere = bird->AddComponent<engine::SphereCollider>();
  EXPECT_NE(World().ColliderLayers() & birds, 0u);
  EXPECT_TRUE(present({30, 5, 30}, 1.0f, birds));
  EXPECT_FALSE(present({30, 5, 30}, 1.0f, solid));

  // Only the component is switched off, and the object stays active on its layer; the layer bit
  // must still go.
  sphere->SetEnabled(false);
  EXPECT_EQ(World().ColliderLayers() & birds, 0u);
  EXPECT_FALSE(present({30, 5, 30}, 1.0f, birds));

  sphere->SetEnabled(true);
  // Changed after the collider has rejoined, with neither Refresh() nor a step, so the world has
  // to follow the object's layer by itself.
  bird->SetLayer(Layers::kDefault);
  EXPECT_EQ(World().ColliderLayers() & birds, 0u);
  EXPECT_FALSE(present({30, 5, 30}, 1.0f, birds));
  EXPECT_TRUE(present({30, 5, 30}, 1.0f, solid));
  // Another collider brings the bit back, this time by moving over from the water layer.
  hidden_->SetLayer(Layers::kBirds);
  EXPECT_NE(World().ColliderLayers() & birds, 0u);
  EXPECT_TRUE(present({0, 5, 0}, 0.6f, birds));
}

// A body moved by code since the last step is found where its transform now
// is, through a const world, also beyond the bounds of everything else; the
// next step still takes it there with its velocity.
TEST_F(QueryTest, QueriesSeeABodyMovedByCodeAndLeaveItAlone) {
  engine::GameObject* plane = Create("Plane");
  plane->transform().SetPosition({0, 9.5f, 0});
  auto* rb = plane->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  for (float x : {1.0f, -1.0f}) {
    engine::GameObject* part = Create(x > 0 ? "Wing" : "Tail", &plane->transform());
    part->transform().SetLocalPosition({x, 0, 0});
    part->AddComponent<engine::BoxCollider>();
  }
  PhysicsSteps(1);
  rb->SetVelocity({0, 0, 2});
  // No step follows before the first pass, so the queries have to work from the transform and not
  // from the last simulated pose.
  plane->transform().SetPosition({300, 9.5f, 0});
  const engine::PhysicsWorld& world = World();

  // Packs name and distance in tenths into one string: the wing's top is at y = 10, so a ray from
  // 50 travels 40.0 and gives "Wing@400".
  auto rayDown = [&](Vector3 from, const engine::Rigidbody* ignore = nullptr) {
    RaycastHit hit;
    if (!world.Raycast(from, {0, -1, 0}, hit, engine::PhysicsWorld::kInfinity, Layers::kDefaultRaycastMask,
                       QueryTriggers::Ignore, ignore))
      return std::string("nothing");
    return hit.collider->gameObject().name() + "@" + std::to_string(static_cast<int>(std::lround(hit.distance * 10)));
  };
  auto overlap = [&](Vector3 c) {
    std::vector<engine::Collider*> out;
    world.OverlapSphere(c, 0.8f, out, Layers::kAll, QueryTriggers::Ignore);
    std::vector<std::string> s;
    for (auto* col : out) s.push_back(col->gameObject().name());
    std::sort(s.begin(), s.end());
    return s;
  };
  using V = std::vector<std::string>;
  // The same answers are expected with the move still pending and after a step has run.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "before the step" : "after the step");
    EXPECT_EQ(rayDown({301, 50, 0}), "Wing@400");
    EXPECT_EQ(rayDown({299, 50, 0}), "Tail@400");
    EXPECT_EQ(rayDown({301, 50, 0}, rb), "nothing");
    // The old place must be empty: a wing left behind would be hit at y = 10 and give "Wing@50".
    EXPECT_EQ(rayDown({1, 15, 0}), "Ground@150");
    EXPECT_EQ(overlap({300.9f, 9.5f, 0}), (V{"Wing"}));
    // The sphere reaches from 299.2 to 300.8, past the tail's inner face at 299.5 and the wing's
    // at 300.5.
    EXPECT_EQ(overlap({300, 9.5f, 0}), (V{"Tail", "Wing"}));
    EXPECT_EQ(overlap({1, 9.5f, 0}), V{});
    if (pass == 0) {
      PhysicsSteps(1);
      plane->transform().SetPosition({300, 9.5f, 0});  // undo the step's drift along z
    }
  }
  // Neither the queries nor the two position changes may have cost the body its velocity.
  EXPECT_NEAR(rb->velocity().z, 2.0f, 0.01f);
}

}  // namespace
}  // namespace test
