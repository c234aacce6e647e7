/*
 * Keeps each event's subscribers in a copy-on-write list: a change builds a new vector and swaps
 * the pointer, so a raise under way goes on over the list it took. Events also enter themselves in
 * a process-wide registry for as long as they live.
 */
#include "common/static_event.h"

#include <algorithm>

#include "platform/core/trace.h"

namespace {
std::vector<StaticEvent*>& Registry() {
  // Built on first use, so it exists whichever source file's static events are constructed first.
  static std::vector<StaticEvent*> all;
  return all;
}
}  // namespace

const std::vector<StaticEvent*>& StaticEvent::All() {
  return Registry();
}

StaticEvent::StaticEvent(std::string name) : name_(std::move(name)) {
  Registry().push_back(this);
}

StaticEvent::~StaticEvent() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void StaticEvent::Subscribe(const SimpleAction& action) {
  auto next =
      list_ ? std::make_shared<std::vector<SimpleAction>>(*list_) : std::make_shared<std::vector<SimpleAction>>();
  next->push_back(action);
  list_ = std::move(next);
}

void StaticEvent::Unsubscribe(const SimpleAction& action) {
  if (!list_) return;
  auto it = std::find(list_->rbegin(), list_->rend(), action);
  if (it == list_->rend()) return;
  auto next = std::make_shared<std::vector<SimpleAction>>(*list_);
  // The distance to rend is the forward index plus one: a match on the last of three entries gives
  // 3, so index 2 is erased.
  next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
  if (next->empty()) {
    list_.reset();
  } else {
    list_ = std::move(next);
  }
}

void StaticEvent::Raise() const {
  auto snapshot = list_;
  int subs = snapshot ? static_cast<int>(snapshot->size()) : 0;
  if (engine::Trace::Enabled()) engine::Trace::Begin("event").Str("name", name_).Int("subs", subs).End();
  if (!snapshot) return;
  for (const SimpleAction& a : *snapshot) a();
}

int StaticEvent::DeadSubscriberCount() const {
  if (!list_) return 0;
  return static_cast<int>(
      std::count_if(list_->begin(), list_->end(), [](const SimpleAction& a) { return !a.TargetAlive(); }));
}
