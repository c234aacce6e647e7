// The world follows the components' lifecycle: enabling, disabling,
// destruction (also from inside contact callbacks) and scene unloads leave
// nothing dangling.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/scene_manager.h"

namespace test {
namespace {

using engine::Vector3;

// Reacts to its first contact with a chosen action.
class Reactor : public engine::Behaviour {
 public:
  enum class Act { DestroyOther, DisableOwnCollider, DeactivateSelf, DestroyImmediateOther, QueryWorld };
  Act act = Act::DestroyOther;
  int calls = 0;
  bool queried = false;

 protected:
  void OnCollisionEnter(const engine::Collision& c) override { React(*c.collider); }
  void OnTriggerEnter(engine::Collider& other) override { React(other); }

 private:
  void React(engine::Collider& other) {
    ++calls;
    switch (act) {
      case Act::DestroyOther:
        engine().Destroy(&other.gameObject());
        break;
      case Act::DisableOwnCollider:
        GetComponent<engine::Collider>()->SetEnabled(false);
        break;
      case Act::DeactivateSelf:
        gameObject().SetActive(false);
        break;
      case Act::DestroyImmediateOther:
        engine().DestroyImmediate(&other);
        break;
      case Act::QueryWorld: {
        engine::RaycastHit hit;
        queried =
            engine::PhysicsWorld::Of(engine()).Raycast(transform().Position() + Vector3{0, 5, 0}, {0, -1, 0}, hit);
        break;
      }
    }
  }
};

class ReactionTest : public PhysicsTest, public ::testing::WithParamInterface<Reactor::Act> {};

TEST_P(ReactionTest, CallbacksMayChangeTheWorld) {
  // Two boxes land on the ground in the same step: both pairs are pending when
  // the first callback runs.
  // The zone reacts while trigger callbacks run, the ground while collision
  // callbacks run, each with the other pairs of the step still pending.
  engine::GameObject* ground = Ground();
  auto* groundReactor = ground->AddComponent<Reactor>();
  groundReactor->act = GetParam();
  auto* rec = ground->AddComponent<ContactRecorder>();
  engine::GameObject* zone = Trigger("Zone", {0, 0, 0}, {20, 4, 20});
  auto* zoneReactor = zone->AddComponent<Reactor>();
  zoneReactor->act = GetParam();
  engine::Ref<engine::GameObject> a(Body("A", {-2, 1, 0}));
  engine::Ref<engine::GameObject> b(Body("B", {2, 1, 0}));
  RunFor(1.0);
  EXPECT_GE(zoneReactor->calls, 1);
  if (GetParam() == Reactor::Act::QueryWorld) {
    EXPECT_TRUE(zoneReactor->queried && groundReactor->queried);
  }
  if (GetParam() == Reactor::Act::DestroyOther) {
    EXPECT_FALSE(a || b);
  }
  // Whatever happened, stepping on is safe and nothing reports twice.
  RunFor(1.0);
  EXPECT_LE(rec->Count("enter:A"), 1);
  EXPECT_LE(rec->Count("enter:B"), 1);
}

INSTANTIATE_TEST_SUITE_P(Acts, ReactionTest,
                         ::testing::Values(Reactor::Act::DestroyOther, Reactor::Act::DisableOwnCollider,
                                           Reactor::Act::DeactivateSelf, Reactor::Act::DestroyImmediateOther,
                                           Reactor::Act::QueryWorld));

TEST_F(PhysicsTest, LeavingTheWorldEndsPairsWithoutExit) {
  Ground();
  engine::GameObject* box = Body("Box", {0, 0.5f, 0});
  auto* rec = box->AddComponent<ContactRecorder>();
  engine::GameObject* zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
  PhysicsSteps(5);
  ASSERT_EQ(rec->Count("enter:Ground"), 1);
  ASSERT_EQ(rec->Count("tenter:Zone"), 1);
  zone->SetActive(false);
  PhysicsSteps(3);
  EXPECT_EQ(rec->Count("texit:Zone"), 0);
  zone->SetActive(true);
  PhysicsSteps(3);
  EXPECT_EQ(rec->Count("tenter:Zone"), 2);
  EXPECT_EQ(World().ObjectCount(), 3);
  box->SetActive(false);
  EXPECT_EQ(World().ObjectCount(), 2);
  EXPECT_EQ(rec->Count("exit:Ground"), 0);
}

TEST_F(PhysicsTest, RemovingABodyLeavesItsCollidersStatic) {
  engine::GameObject* plane = Body("Plane", {0, 5, 0});
  engine::GameObject* wing = Create("Wing", &plane->transform());
  wing->AddComponent<engine::BoxCollider>();
  auto* wingCollider = wing->GetComponent<engine::BoxCollider>();
  EXPECT_NE(wingCollider->attachedRigidbody(), nullptr);
  engine::Ref<engine::Rigidbody> rb(&Rb(plane));
  Engine().Destroy(rb.Get());
  Step(1);
  EXPECT_FALSE(rb);
  EXPECT_EQ(wingCollider->attachedRigidbody(), nullptr);
  EXPECT_EQ(World().ObjectCount(), 2);  // the plane's and the wing's colliders, both static now
  float y = plane->transform().Position().y;
  PhysicsSteps(10);
  EXPECT_EQ(plane->transform().Position().y, y);
  // A body added later takes them back.
  plane->AddComponent<engine::Rigidbody>();
  EXPECT_EQ(wingCollider->attachedRigidbody(), plane->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(World().ObjectCount(), 1);
}

TEST_F(PhysicsTest, ColliderBeforeItsBodyOnTheSameObjectJoinsTheBody) {
  engine::GameObject* go = Create("Crate");
  auto* box = go->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* rb = go->AddComponent<engine::Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(World().ObjectCount(), 1);
}

TEST_F(PhysicsTest, SceneReplacementDropsEverythingOfTheOldScene) {
  Ground();
  engine::GameObject* box = Body("Box", {0, 0.5f, 0});
  box->AddComponent<ContactRecorder>();
  Trigger("Zone", {0, 0, 0}, {4, 4, 4});
  PhysicsSteps(5);
  ASSERT_EQ(World().ObjectCount(), 3);
  Engine().scenes().Shutdown();
  EXPECT_EQ(World().ObjectCount(), 0);
  PhysicsSteps(5);
}

}  // namespace
}  // namespace test
