/*
 * Checks how a StaticEvent keeps and calls its subscribers: in the order they were added, with
 * virtual dispatch, and without calling components that are gone. The listeners are components
 * that append to one log owned by the fixture, so a raise can be compared with an expected list of
 * strings. The last test raises a declared event and finds its name in the trace file.
 */
#include "common/static_event.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/trace.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

struct Base : engine::Behaviour {
  // Must be set before the event is raised, as the handlers use it unchecked; Make does this.
  std::vector<std::string>* log = nullptr;
  virtual void Handle() { log->push_back("base"); }
  void Other() { log->push_back("other"); }
};
struct Derived : Base {
  void Handle() override { log->push_back("derived"); }
};

class StaticEventTest : public test::EngineFixture {
 protected:
  std::vector<std::string> log;
  StaticEvent event{"TestEvent"};
  template <typename T>
  T* Make() {
    // Each component gets an object of its own, so destroying one leaves the other listeners
    // alone.
    auto* c = Create("O")->AddComponent<T>();
    c->log = &log;
    return c;
  }
};

TEST_F(StaticEventTest, RaiseCallsInOrderWithVirtualDispatch) {
  auto* b = Make<Base>();
  auto* d = Make<Derived>();
  event += SimpleAction::Of<&Base::Handle>(b);
  // Names Base::Handle but is bound to a Derived, so the override runs and logs "derived".
  event += SimpleAction::Of<&Base::Handle>(d);
  event += SimpleAction::Of<&Base::Other>(b);
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"base", "derived", "other"}));
}

TEST_F(StaticEventTest, UnsubscribeRemovesExactlyTheEqualCallback) {
  auto* b = Make<Base>();
  auto* d = Make<Base>();
  event += SimpleAction::Of<&Base::Handle>(b);
  event += SimpleAction::Of<&Base::Other>(b);
  event += SimpleAction::Of<&Base::Handle>(d);
  event -= SimpleAction::Of<&Base::Handle>(b);
  event -= SimpleAction::Of<&Base::Handle>(b);  // already gone: no effect
  // Two of three remain: a callback is equal only if both method and target match, so Other on b
  // and Handle on d stay.
  EXPECT_EQ(event.SubscriberCount(), 2);
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"other", "base"}));
}

// Swaps its own subscription for another one from inside the callback, which changes the list
// while it is being raised.
struct SelfRemover : engine::Behaviour {
  StaticEvent* event = nullptr;
  std::vector<std::string>* log = nullptr;
  void Handle() {
    log->push_back("remover");
    *event -= SimpleAction::Of<&SelfRemover::Handle>(this);
    *event += SimpleAction::Of<&SelfRemover::Late>(this);
  }
  void Late() { log->push_back("late"); }
};

TEST_F(StaticEventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  auto* r = Create("R")->AddComponent<SelfRemover>();
  r->event = &event;
  r->log = &log;
  auto* b = Make<Base>();
  event += SimpleAction::Of<&SelfRemover::Handle>(r);
  event += SimpleAction::Of<&Base::Handle>(b);
  event.Raise();
  // The removal does not make the raise skip b, and Late, though already added, does not run yet.
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "base"}));
  log.clear();
  event.Raise();
  // Handle of r is gone and Late was appended behind b, so b now comes first.
  EXPECT_EQ(log, (std::vector<std::string>{"base", "late"}));
}

TEST_F(StaticEventTest, DeadSubscribersAreSkippedAndCounted) {
  auto* b = Make<Base>();
  event += SimpleAction::Of<&Base::Handle>(b);
  Engine().Destroy(&b->gameObject());
  // The destruction has to be carried out before the dead subscriber is counted; b must not be
  // used from here on.
  Step();
  EXPECT_EQ(event.DeadSubscriberCount(), 1);
  event.Raise();  // must not call into the destroyed component
  EXPECT_TRUE(log.empty());
  StaticEvent empty{"Empty"};
  empty.Raise();  // no subscriber: nothing happens
}

struct Publisher {
  STATIC_EVENT(OnProbeEvent);
};

TEST_F(StaticEventTest, ADeclaredEventIsNamedAndTracedAfterItsMember) {
  EXPECT_EQ(Publisher::OnProbeEvent.Name(), "OnProbeEvent");
  test::TempDir dir("volant-event-trace");
  ASSERT_TRUE(engine::Trace::Open(dir / "trace.jsonl"));
  // Nobody has subscribed, yet the raise must still be traced.
  Publisher::OnProbeEvent.Raise();
  // Closed before reading, so that the whole trace is in the file.
  engine::Trace::Close();
  std::ifstream in(dir / "trace.jsonl");
  const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(trace.find(R"("name":"OnProbeEvent")"), std::string::npos) << trace;
}

}  // namespace
