// SdkEvent: an event an SDK raises towards the game (an ad loaded, a reward
// granted), with its arguments.
//
// - Handlers are called once per raise, in the order they were added, over a
//   snapshot: handlers added or removed during a raise count from the next one.
// - A handler belongs to an engine object; once that object is destroyed the
//   handler is skipped (and dropped at the next change of the list).
// - Every raise is traced as an "sdk" event line with its arguments, also
//   when nobody listens. Arguments are traced through AppendSdkArg overloads
//   (see sdk_trace.h), found by argument-dependent look-up.
// SDK bindings raise their events on the main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/sdk/sdk_trace.h"

namespace engine {

inline void AppendSdkArg(SdkArgs& a, const std::string& s) {
  a.Str(s);
}
inline void AppendSdkArg(SdkArgs& a, int n) {
  a.Int(n);
}

template <typename... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  SdkEvent(std::string service, std::string name) : service_(std::move(service)), name_(std::move(name)) {}
  SdkEvent(const SdkEvent&) = delete;
  SdkEvent& operator=(const SdkEvent&) = delete;

  // Returns an id for Remove.
  int Add(const Object* owner, Handler fn) {
    Entry e{++lastId_, owner ? owner->Liveness() : nullptr, std::move(fn)};
    auto next = std::make_shared<std::vector<Entry>>();
    if (list_)
      for (const Entry& old : *list_)
        if (old.Live()) next->push_back(old);
    next->push_back(std::move(e));
    list_ = std::move(next);
    return lastId_;
  }

  void Remove(int id) {
    if (!list_) return;
    auto next = std::make_shared<std::vector<Entry>>();
    for (const Entry& old : *list_)
      if (old.id != id && old.Live()) next->push_back(old);
    list_ = std::move(next);
  }

  void Raise(const Args&... args) const {
    if (Trace::Enabled()) {
      SdkArgs traced;
      (AppendSdkArg(traced, args), ...);
      SdkTrace::Event(service_, name_, traced);
    }
    if (!list_) return;
    std::shared_ptr<const std::vector<Entry>> snapshot = list_;
    for (const Entry& e : *snapshot)
      if (e.Live()) e.fn(args...);
  }

  int HandlerCount() const {
    if (!list_) return 0;
    return static_cast<int>(std::count_if(list_->begin(), list_->end(), [](const Entry& e) { return e.Live(); }));
  }
  const std::string& Name() const { return name_; }

 private:
  struct Entry {
    int id;
    std::shared_ptr<bool> alive;  // null: not tied to an object
    Handler fn;
    bool Live() const { return !alive || *alive; }
  };

  std::string service_;
  std::string name_;
  std::shared_ptr<const std::vector<Entry>> list_;
  int lastId_ = 0;
};

}  // namespace engine
