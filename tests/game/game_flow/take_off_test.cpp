// Take-off detection and the delayed activations that follow it.
#include <gtest/gtest.h>

#include "common/tags.h"
#include "game_flow/activate_on_take_off.h"
#include "game_flow/take_off_publisher.h"
#include "platform/physics/collision.h"
#include "support/engine_fixture.h"

namespace {

using Volant::TakeOffPublisher;

// Feeds hand-made contacts to a publisher and counts the events it raises. The static event holds
// a pointer to this fixture, so the destructor has to remove the listener; otherwise a later
// take-off would call into a dead object.
class TakeOffTest : public test::EngineFixture {
 protected:
  TakeOffTest() {
    platform = Create("Platform");
    platform->SetTag(Tags::TakeOffPlatform);
    ground = Create("Ground");
    publisher = Create("Plane")->AddComponent<TakeOffPublisher>();
    TakeOffPublisher::OnTakeOffEvent += SimpleAction::Of<&TakeOffTest::Count>(this);
  }
  ~TakeOffTest() override { TakeOffPublisher::OnTakeOffEvent -= SimpleAction::Of<&TakeOffTest::Count>(this); }

  void Count() { ++takeOffs; }
  // Sends the contact straight to the publisher with only the other object filled in, so no
  // colliders or physics steps are needed.
  void Contact(engine::GameObject* other, bool enter) {
    engine::Collision c;
    c.gameObject = other;
    if (enter)
      engine::ComponentCalls::CollisionEnter(*publisher, c);
    else
      engine::ComponentCalls::CollisionExit(*publisher, c);
  }
  // Runs until scaled game time reaches `t`.
  void At(double t) {
    RunUntil([&] { return Engine().time().GameTime() >= t - 1e-9; }, 60.0);
  }

  engine::GameObject* platform;
  engine::GameObject* ground;
  TakeOffPublisher* publisher;
  int takeOffs = 0;
};

// A departure is timed from the recorded landing. In the third row the touch at 4 s falls within
// 10 s of the one at 0, so the old time stays and leaving at 4.2 s counts after a contact of just
// 0.2 s. In the fourth row the touch at 12.5 s is recorded anew, and leaving 0.5 s later does not
// count.
TEST_F(TakeOffTest, ContactTimelines) {
  struct Touch {
    double at;
    bool enter;
    bool onPlatform;
  };
  struct Case {
    const char* name;
    std::vector<Touch> contacts;
    int takeOffs;
  } cases[] = {
      {"rests from the start, leaves 8 s later", {{0, true, true}, {8, false, true}}, 1},
      {"leaves 0.5 s after the first touch", {{1, true, true}, {1.5, false, true}}, 0},
      {"touch-and-go within 10 s counts against the first landing",
       {{0, true, true}, {2, false, true}, {4, true, true}, {4.2, false, true}},
       2},
      {"a landing after 10 s is recorded anew",
       {{0, true, true}, {2, false, true}, {12.5, true, true}, {13, false, true}},
       1},
      {"other colliders never count", {{0, true, false}, {5, false, false}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game clock runs on from case to case, so each case measures its times from its own base.
    double base = Engine().time().GameTime();
    takeOffs = 0;
    // A fresh publisher per case; the old one goes with its object.
    Engine().Destroy(&publisher->gameObject());
    publisher = Create("Plane")->AddComponent<TakeOffPublisher>();
    for (const Touch& k : c.contacts) {
      // The extra 0.1 s lets the new publisher run for a moment before a contact at time 0.
      At(base + 0.1 + k.at);
      Contact(k.onPlatform ? platform : ground, k.enter);
    }
    EXPECT_EQ(takeOffs, c.takeOffs);
  }
}

class ActivateOnTakeOffTest : public test::EngineFixture {
 protected:
  ActivateOnTakeOffTest() {
    a = Create("A");
    b = Create("B");
    a->SetActive(false);
    b->SetActive(false);
    activator = Create("Activator")->AddComponent<Volant::ActivateOnTakeOff>();
    activator->delay = 2.0f;
    // The empty entry sits between the two objects, so b becoming active shows that the loop skips
    // it and carries on.
    activator->objectsToActivate = {a, nullptr, b};
  }
  engine::GameObject* a;
  engine::GameObject* b;
  Volant::ActivateOnTakeOff* activator;
};

TEST_F(ActivateOnTakeOffTest, ActivatesTheListDelaySecondsAfterTakeOffSkippingEmptyEntries) {
  Step();
  // The event is raised by hand, so no plane or publisher object is needed.
  TakeOffPublisher::OnTakeOffEvent.Raise();
  RunFor(1.9);
  EXPECT_FALSE(a->activeSelf());
  // The total is now 2.05 s, just past the delay of 2 s; the check before it was at 1.9 s.
  RunFor(0.15);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

// Scaled time adds up to 1.0 + 1.05 = 2.05 s. The five real seconds at scale 0 bring the
// activation no closer.
TEST_F(ActivateOnTakeOffTest, APauseDelaysTheActivation) {
  TakeOffPublisher::OnTakeOffEvent.Raise();
  RunFor(1.0);
  Engine().time().SetTimeScale(0.0f);
  RunFor(5.0);
  EXPECT_FALSE(a->activeSelf());
  Engine().time().SetTimeScale(1.0f);
  RunFor(1.05);
  EXPECT_TRUE(a->activeSelf());
}

// A take-off raised while the component is disabled is lost and not made up for later. The exact
// counts of 1 and 0 also rely on other users of this static event having removed their listeners.
TEST_F(ActivateOnTakeOffTest, ListensOnlyWhileActive) {
  activator->SetEnabled(false);
  TakeOffPublisher::OnTakeOffEvent.Raise();
  RunFor(3.0);
  EXPECT_FALSE(a->activeSelf());
  activator->SetEnabled(true);
  EXPECT_EQ(TakeOffPublisher::OnTakeOffEvent.SubscriberCount(), 1);
  Engine().Destroy(&activator->gameObject());
  Step();
  EXPECT_EQ(TakeOffPublisher::OnTakeOffEvent.SubscriberCount(), 0);
}

}  // namespace
