/*
 * Checks that a Subscriptions object takes back exactly the event and callback pairs added through
 * it, either on Clear or when it is destroyed. The tests mix such pairs with ones added directly
 * by +=, raise the events and compare who was called, and in what order, by the names the
 * listeners log. In most tests the holder is a local or block variable, so it is gone before the
 * fixture's events, from which its destructor unsubscribes.
 */
#include "common/subscriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

struct Listener : engine::Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void Handle() { log->push_back(name); }
  void Other() { log->push_back(name + ".other"); }
};

// Subscribes while enabled and, like a component that forgets its OnDisabled,
// leaves the rest to the member's destruction.
struct HoldsUntilDestroyed : engine::Behaviour {
  // Static, so that a test can set it before the component exists; OnEnabled dereferences it.
  static inline StaticEvent* event = nullptr;
  // There is no OnDisabled here: only the destruction of this member ends the subscription.
  Subscriptions subscriptions;
  void OnEnabled() override { subscriptions.Add(*event, SimpleAction::Of<&HoldsUntilDestroyed::Ping>(this)); }
  void Ping() {}
};

class SubscriptionsTest : public test::EngineFixture {
 protected:
  std::vector<std::string> log;
  StaticEvent first{"SubscriptionsFirst"};
  StaticEvent second{"SubscriptionsSecond"};

  Listener* Make(const std::string& name) {
    auto* l = Create(name)->AddComponent<Listener>();
    l->log = &log;
    l->name = name;
    return l;
  }
  std::vector<std::string> Raised(const StaticEvent& event) {
    // The log is emptied first, so the result holds the calls of this raise alone.
    log.clear();
    event.Raise();
    return log;
  }
};

TEST_F(SubscriptionsTest, ClearUnsubscribesOnlyItsOwnPairsAndKeepsTheOthersInOrder) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  Subscriptions held;
  first += SimpleAction::Of<&Listener::Handle>(a);
  held.Add(first, SimpleAction::Of<&Listener::Handle>(b));
  first += SimpleAction::Of<&Listener::Handle>(c);
  held.Add(second, SimpleAction::Of<&Listener::Handle>(b));  // one callback on two events
  held.Add(first, SimpleAction::Of<&Listener::Other>(b));
  second += SimpleAction::Of<&Listener::Handle>(a);
  // Counts pairs, not events or listeners: two on first and one on second. The ones added with +=
  // are not included.
  EXPECT_EQ(held.Count(), 3);
  EXPECT_EQ(Raised(first), (std::vector<std::string>{"a", "b", "c", "b.other"}));
  EXPECT_EQ(Raised(second), (std::vector<std::string>{"b", "a"}));

  held.Clear();
  EXPECT_TRUE(held.Empty());
  EXPECT_EQ(Raised(first), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Raised(second), (std::vector<std::string>{"a"}));

  // Clearing again (and clearing an empty set) changes nothing.
  held.Clear();
  Subscriptions().Clear();
  EXPECT_EQ(Raised(first), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Raised(second), (std::vector<std::string>{"a"}));

  // Subscribing again after a clear (a re-enable) appends, as += does.
  held.Add(first, SimpleAction::Of<&Listener::Handle>(b));
  // Before the clear b was called between a and c; added anew, it goes to the end.
  EXPECT_EQ(Raised(first), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(SubscriptionsTest, ASubscriptionMadeByHandWithTheSameCallbackOutlivesTheClear) {
  Listener* a = Make("a");
  first += SimpleAction::Of<&Listener::Handle>(a);
  {
    Subscriptions held;
    held.Add(first, SimpleAction::Of<&Listener::Handle>(a));
    // Equal callbacks are kept side by side and not merged, so the listener would be called twice.
    EXPECT_EQ(first.SubscriberCount(), 2);
  }
  // Leaving the block took away one of the two equal entries, not both.
  EXPECT_EQ(Raised(first), (std::vector<std::string>{"a"}));
}

TEST_F(SubscriptionsTest, DestructionUnsubscribes) {
  Listener* a = Make("a");
  {
    Subscriptions held;
    held.Add(first, SimpleAction::Of<&Listener::Handle>(a));
    held.Add(second, SimpleAction::Of<&Listener::Other>(a));
    // Raises only first, so the callback held on second is not logged.
    EXPECT_EQ(Raised(first), (std::vector<std::string>{"a"}));
  }
  EXPECT_FALSE(first.HasSubscribers());
  EXPECT_FALSE(second.HasSubscribers());
}

TEST_F(SubscriptionsTest, AComponentDestroyedWhileSubscribedLeavesNoCallbackBehind) {
  // Set before AddComponent, because the component subscribes to this event as soon as it is
  // enabled.
  HoldsUntilDestroyed::event = &first;
  auto* holder = Create("Holder")->AddComponent<HoldsUntilDestroyed>();
  Step();
  ASSERT_EQ(first.SubscriberCount(), 1);
  Engine().Destroy(&holder->gameObject());
  Step(2);
  EXPECT_EQ(first.SubscriberCount(), 0);
  // The callback was removed, not left behind as a dead entry, which is what happens to a plain +=
  // when its component is destroyed.
  EXPECT_EQ(first.DeadSubscriberCount(), 0);
}

}  // namespace
