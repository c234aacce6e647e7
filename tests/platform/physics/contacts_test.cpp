// Collision contacts: impulses, enter/exit pairing, compound bodies and the
// receivers of the callbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/terrain_collider.h"

namespace test {
namespace {

using engine::Vector3;

// Records the body's velocity at the start of every step and at the first
// collision enter, so the momentum change of the impact step is known.
class ImpactProbe : public engine::Behaviour {
 public:
  Vector3 before, after, impulse;
  bool hit = false;
  int enters = 0;

 protected:
  void OnPhysicsStep() override {
    if (!hit) before = GetComponent<engine::Rigidbody>()->velocity();
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    ++enters;
    if (hit) return;
    hit = true;
    after = GetComponent<engine::Rigidbody>()->velocity();
    impulse = c.impulse;
  }
};

struct DropCase {
  const char* name;
  bool terrain;
  float mass;
  float height;
};

class DropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ImpactImpulseMatchesMomentumChange) {
  const DropCase& p = GetParam();
  if (p.terrain) {
    engine::GameObject* g = Create("Ground");
    g->transform().SetPosition({-20, 0, -20});
    auto* t = g->AddComponent<engine::TerrainCollider>();
    t->columns = t->rows = 5;
    t->spacing = 10;
    t->heights.assign(25, 0.0f);
    t->Refresh();
  } else {
    Ground();
  }
  engine::GameObject* box = Body("Box", {0.3f, p.height + 0.5f, -0.2f}, p.mass);
  auto* probe = box->AddComponent<ImpactProbe>();
  ASSERT_TRUE(RunUntil([&] { return probe->hit; }, 5.0));

  float dt = Engine().time().FixedDeltaTime();
  // m·Δv = J + m·g·dt over the impact step.
  Vector3 expected = (probe->after - probe->before - World().gravity() * dt) * p.mass;
  EXPECT_NEAR(probe->impulse.y, expected.y, 0.02f * expected.Magnitude() + 1e-3f);
  EXPECT_NEAR(std::fabs(probe->impulse.x), 0.0f, 0.05f * expected.Magnitude());
  // And it is the bulk of the fall's momentum, not a grazing first touch.
  float impact = std::sqrt(2.0f * 9.81f * p.height) * p.mass;
  EXPECT_GT(probe->impulse.y, 0.85f * impact);
  EXPECT_LT(probe->impulse.y, 1.15f * impact);

  // Resting afterwards is one continuous contact.
  PhysicsSteps(50);
  EXPECT_EQ(probe->enters, 1);
}

INSTANTIATE_TEST_SUITE_P(Grounds, DropTest,
                         ::testing::Values(DropCase{"LightBoxOnBox", false, 1.0f, 1.0f},
                                           DropCase{"HeavyBoxOnBox", false, 4.0f, 5.0f},
                                           DropCase{"BoxOnTerrain", true, 2.0f, 3.0f},
                                           DropCase{"HighDropOnTerrain", true, 1.0f, 8.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, BothSidesHearEnterAndExitWithMirroredImpulse) {
  engine::GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<ContactRecorder>();
  engine::GameObject* box = Body("Box", {0, 2, 0}, 2.0f);
  auto* boxRec = box->AddComponent<ContactRecorder>();
  ASSERT_TRUE(RunUntil([&] { return boxRec->Count("enter:Ground") == 1; }, 3.0));
  ASSERT_EQ(groundRec->Count("enter:Box"), 1);
  const auto* b = boxRec->First("enter:Ground");
  const auto* g = groundRec->First("enter:Box");
  EXPECT_GT(b->impulseVector.y, 0.0f);  // the ground pushes the box up
  EXPECT_FLOAT_EQ(g->impulseVector.y, -b->impulseVector.y);
  EXPECT_GT(b->relativeVelocity.y, 0.0f);  // the ground moves up relative to the falling box
  EXPECT_GT(b->contacts, 0u);

  // Lift the box off: one exit each, no impulse.
  Rb(box).SetVelocity({0, 8, 0});
  ASSERT_TRUE(RunUntil([&] { return boxRec->Count("exit:Ground") == 1; }, 1.0));
  EXPECT_EQ(groundRec->Count("exit:Box"), 1);
  EXPECT_EQ(boxRec->First("exit:Ground")->impulse, 0.0f);
  EXPECT_EQ(boxRec->Count("enter:Ground"), 1);
}

TEST_F(PhysicsTest, CompoundBodyReportsToChildColliderAndBodyObject) {
  Ground();
  engine::GameObject* plane = Create("Plane");
  plane->transform().SetPosition({0, 3, 0});
  auto* rb = plane->AddComponent<engine::Rigidbody>();
  auto* bodyRec = plane->AddComponent<ContactRecorder>();
  engine::GameObject* wingL = Create("WingL", &plane->transform());
  wingL->transform().SetLocalPosition({-2, 0, 0});
  wingL->AddComponent<engine::BoxCollider>();
  auto* wingRec = wingL->AddComponent<ContactRecorder>();
  engine::GameObject* wingR = Create("WingR", &plane->transform());
  wingR->transform().SetLocalPosition({2, 0, 0});
  wingR->AddComponent<engine::BoxCollider>();

  EXPECT_EQ(wingL->GetComponent<engine::BoxCollider>()->attachedRigidbody(), rb);
  EXPECT_EQ(World().ObjectCount(), 2);  // the ground and one compound body

  PhysicsSteps(100);
  // Both wings touch: the body object hears each pair, the left wing its own.
  EXPECT_EQ(bodyRec->Count("enter:Ground"), 2);
  EXPECT_EQ(wingRec->Count("enter:Ground"), 1);
  // The wings keep their place on the body and the body stays level.
  EXPECT_NEAR(wingL->transform().Position().x, -2.0f, 1e-3f);
  EXPECT_NEAR(plane->transform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(plane->transform().Up().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyPushesWithoutBeingPushed) {
  engine::GameObject* pusher = Body("Pusher", {0, 0, 0});
  Rb(pusher).SetIsKinematic(true);
  engine::GameObject* box = Body("Box", {1.5f, 0, 0});
  Rb(box).SetUseGravity(false);
  auto* rec = box->AddComponent<ContactRecorder>();
  for (int i = 0; i < 50; ++i) {
    pusher->transform().SetPosition({0.02f * static_cast<float>(i), 0, 0});
    PhysicsSteps(1);
  }
  EXPECT_NEAR(pusher->transform().Position().x, 0.98f, 1e-5f);
  EXPECT_GT(box->transform().Position().x, 1.9f);
  EXPECT_EQ(rec->Count("enter:Pusher"), 1);
}

}  // namespace
}  // namespace test
