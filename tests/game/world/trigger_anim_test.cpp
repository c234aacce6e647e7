// Trigger volumes: the linked object and the time scale follow the plane
// in and out; other colliders are ignored.
#include "world/trigger_anim.h"

#include <gtest/gtest.h>

#include "common/tags.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace {

using engine::ComponentCalls;

// Most tests here call the contact handlers directly through ComponentCalls, so each one picks its
// own order of enter, stay and exit without stepping physics. The time scale belongs to the engine
// rather than to a volume, so one volume can change what another has left behind.
class TriggerAnimTest : public test::EngineFixture {
 protected:
  TriggerAnim* MakeVolume(bool canSlowTime, engine::Vector3 at = {}) {
    engine::GameObject* shown = Create("Shown");
    // Built inactive: collider shapes are read when they join the world.
    engine::GameObject* go = ActiveScene().CreateObject("Volume", nullptr, false);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {10, 10, 10};
    box->isTrigger = true;
    // The link and the flag are set while the object is still inactive, because activation already
    // acts on the linked object by hiding it.
    auto* t = go->AddComponent<TriggerAnim>();
    t->_obj = shown;
    t->canSlowTime = canSlowTime;
    go->SetActive(true);
    return t;
  }
  engine::SphereCollider* MakeFlyer(const char* tag) {
    engine::GameObject* go = Create(tag);
    go->SetTag(tag);
    return go->AddComponent<engine::SphereCollider>();
  }
  float Scale() { return Engine().time().TimeScale(); }
};

TEST_F(TriggerAnimTest, ActivationHidesTheObject) {
  TriggerAnim* t = MakeVolume(false);
  // Building the volume has already hidden the object, so it is shown again by hand. Otherwise the
  // final check would pass even if enabling did nothing.
  t->_obj->SetActive(true);
  t->SetEnabled(false);
  t->SetEnabled(true);
  EXPECT_FALSE(t->_obj->activeSelf());
}

TEST_F(TriggerAnimTest, ContactSequences) {
  enum Contact { Enter, Stay, Exit };
  struct Case {
    const char* name;
    bool canSlowTime;
    const char* tag;
    // Set after the volume is built and before the first contact. In the "plain volume ends
    // another's slow phase" row it is 0.5 and the exit still gives 1.0, so restoring does not
    // depend on canSlowTime, while slowing does.
    float scaleBefore;  // as left by another volume or by the player
    std::vector<Contact> contacts;
    float scaleAfter;
    bool shownAfter;
  } cases[] = {
      {"slow volume: enter slows", true, Tags::Player, 1.0f, {Enter}, 0.5f, false},
      {"shown from the first stay", true, Tags::Player, 1.0f, {Enter, Stay}, 0.5f, true},
      {"exit hides and restores", true, Tags::Player, 1.0f, {Enter, Stay, Stay, Exit}, 1.0f, false},
      {"plain volume leaves the scale alone", false, Tags::Player, 0.5f, {Enter, Stay}, 0.5f, true},
      {"plain volume ends another's slow phase", false, Tags::Player, 0.5f, {Enter, Stay, Exit}, 1.0f, false},
      {"other tags pass through", true, "Untagged", 1.0f, {Enter, Stay}, 1.0f, false},
      {"other tags never restore", true, "Bird", 0.5f, {Enter, Stay, Exit}, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriggerAnim* t = MakeVolume(c.canSlowTime);
    engine::SphereCollider* flyer = MakeFlyer(c.tag);
    Engine().time().SetTimeScale(c.scaleBefore);
    for (Contact k : c.contacts) {
      if (k == Enter) ComponentCalls::TriggerEnter(*t, *flyer);
      if (k == Stay) ComponentCalls::TriggerStay(*t, *flyer);
      if (k == Exit) ComponentCalls::TriggerExit(*t, *flyer);
    }
    EXPECT_FLOAT_EQ(Scale(), c.scaleAfter);
    EXPECT_EQ(t->_obj->activeSelf(), c.shownAfter);
    Engine().time().SetTimeScale(1.0f);
  }
}

// A pause and unpause inside a slow volume puts the game back at full speed:
// only entering slows it.
TEST_F(TriggerAnimTest, UnpauseInsideSlowVolumeRunsAtFullSpeed) {
  TriggerAnim* t = MakeVolume(true);
  engine::SphereCollider* plane = MakeFlyer(Tags::Player);
  ComponentCalls::TriggerEnter(*t, *plane);
  ASSERT_FLOAT_EQ(Scale(), 0.5f);
  Engine().time().SetTimeScale(0.0f);  // pause
  Engine().time().SetTimeScale(1.0f);  // unpause
  // If a stay slowed time as an enter does, the scale would drop back to 0.5 here.
  for (int i = 0; i < 5; ++i) ComponentCalls::TriggerStay(*t, *plane);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(t->_obj->activeSelf());
}

// The real physics layer drives the volume as a plane flies through it.
TEST_F(TriggerAnimTest, PlaneFlyingThroughAVolume) {
  TriggerAnim* t = MakeVolume(true);
  engine::GameObject* plane = Create("Plane");
  plane->SetTag(Tags::Player);
  plane->transform().SetPosition({0, 0, -20});
  plane->AddComponent<engine::SphereCollider>();
  auto* rb = plane->AddComponent<engine::Rigidbody>();
  // Without gravity the plane keeps to the z axis, through the middle of the box.
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 10});

  // These flags latch what happens on the way, since leaving the volume undoes both effects before
  // the run ends.
  bool slowed = false, shown = false, shownBeforeEntry = false;
  bool passed = RunUntil(
      [&] {
        float z = plane->transform().Position().z;
        // The box reaches from z = -5 to 5, so -5.5 stops half a unit short of the near face,
        // leaving room for the plane's own collider.
        if (z < -5.5f && t->_obj->activeSelf()) shownBeforeEntry = true;
        if (Scale() == 0.5f) slowed = true;
        if (t->_obj->activeSelf()) shown = true;
        // Five units beyond the far face, so the exit has been handled before the final checks.
        // From -20 that is 30 units at speed 10, about 3 seconds of game time.
        return z > 10.0f;
      },
      10.0);
  ASSERT_TRUE(passed);
  EXPECT_FALSE(shownBeforeEntry);
  EXPECT_TRUE(slowed);
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(t->_obj->activeSelf());
}

}  // namespace
