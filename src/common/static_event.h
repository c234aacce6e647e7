// StaticEvent: a named, process-wide list of SimpleAction subscribers.
//
// - Subscribe appends; Unsubscribe removes the last subscription equal to the
//   given callback (none when there is none).
// - Raise invokes every subscriber once, in subscription order, over a
//   snapshot: subscriptions changed during a raise take effect from the next
//   raise. Raising with no subscriber does nothing.
// - Every raise is traced ("event" line with the name and subscriber count).
// Snapshots are shared, immutable lists, so raising never allocates; only
// subscribing and unsubscribing do.
//
// A publisher declares its events inside its class with STATIC_EVENT, which
// names each event after its member, so the name in the trace is written once:
//   STATIC_EVENT(OnPauseEvent);  // traced as "OnPauseEvent"
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/simple_action.h"

class StaticEvent {
 public:
  explicit StaticEvent(std::string name);
  ~StaticEvent();
  StaticEvent(const StaticEvent&) = delete;
  StaticEvent& operator=(const StaticEvent&) = delete;

  void Subscribe(const SimpleAction& action);
  void Unsubscribe(const SimpleAction& action);
  StaticEvent& operator+=(const SimpleAction& a) {
    Subscribe(a);
    return *this;
  }
  StaticEvent& operator-=(const SimpleAction& a) {
    Unsubscribe(a);
    return *this;
  }

  void Raise() const;
  const std::string& Name() const { return name_; }
  int SubscriberCount() const { return list_ ? static_cast<int>(list_->size()) : 0; }
  bool HasSubscribers() const { return SubscriberCount() > 0; }
  // Subscribers whose target object has been destroyed (a leak: should be 0).
  int DeadSubscriberCount() const;
  void Clear() { list_.reset(); }

  // Every StaticEvent of the process, in construction order.
  static const std::vector<StaticEvent*>& All();

 private:
  std::string name_;
  std::shared_ptr<const std::vector<SimpleAction>> list_;
};

#define STATIC_EVENT(member)         \
  static inline StaticEvent member { \
#member                          \
  }
