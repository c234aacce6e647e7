// Subscriptions: the static-event subscriptions a component holds, undone
// together.
//
// - Add subscribes the callback to the event at once and remembers the pair.
// - Clear unsubscribes every remembered pair (latest first) and forgets them;
//   clearing again, or clearing an empty set, does nothing.
// - Destruction clears, so a component that goes away never leaves a
//   callback behind on an event.
// A component calls Add where it subscribes today (enable or start) and Clear
// where it unsubscribes (disable or destroy); the member's own destruction is
// the backstop. Unsubscribing removes exactly what Add subscribed, so the
// order of the other subscribers of an event is unchanged. The events must
// outlive the member (static events live for the whole process).
#pragma once

#include <vector>

#include "common/simple_action.h"
#include "common/static_event.h"

class Subscriptions {
 public:
  Subscriptions() = default;
  ~Subscriptions() { Clear(); }
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;

  void Add(StaticEvent& event, const SimpleAction& action) {
    event += action;
    entries_.push_back({&event, action});
  }

  void Clear() {
    while (!entries_.empty()) {
      Entry e = entries_.back();
      entries_.pop_back();
      *e.event -= e.action;
    }
  }

  bool Empty() const { return entries_.empty(); }
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    StaticEvent* event;
    SimpleAction action;
  };
  std::vector<Entry> entries_;
};
