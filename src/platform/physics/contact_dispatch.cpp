/*
 * Gathers the pairs of a step in key order, then sorts them and merges them with the previous
 * step's lists to fill one event queue per kind. The queues are complete before the first callback
 * runs; Forget and Clear, when called from a callback, only flag queued events as dead. An event
 * runs in two halves, one per side, through a shared receiver list and a shared Collision, so
 * Deliver must not be entered again from a callback.
 */
#include "platform/physics/contact_dispatch.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// Orders by the first id and falls back to the second on a tie: (1,9) comes before (2,3), and
// (2,3) before (2,5).
bool Less(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1, std::uint64_t b1) {
  return a0 != a1 ? a0 < a1 : b0 < b1;
}

template <typename T>
bool KeyLess(const T& x, const T& y) {
  return Less(x.a.id, x.b.id, y.a.id, y.b.id);
}

template <typename T>
bool SameKey(const T& x, const T& y) {
  return x.a.id == y.a.id && x.b.id == y.b.id;
}

// Walks two key-sorted lists and reports what is new, kept and gone.
template <typename T, typename Enter, typename Stay, typename Exit>
void Compare(const std::vector<T>& before, const std::vector<T>& now, Enter enter, Stay stay, Exit exit) {
  // Both lists must be sorted and free of duplicates. With before = (1,2),(3,4) and now =
  // (1,2),(2,5) this reports stay (1,2), enter (2,5), exit (3,4). A pair listed twice in now could
  // be reported as new again.
  std::size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && KeyLess(before[i], now[j]))) {
      exit(before[i++]);
    } else if (i == before.size() || KeyLess(now[j], before[i])) {
      enter(now[j++]);
    } else {
      stay(now[j]);
      ++i;
      ++j;
    }
  }
}

}  // namespace

// The returned reference points into contacts_, so it holds only until a later call adds an entry.
// With ids 9 and 4 the entry stores 4 as a, and flipped is true.
ContactDispatch::Contact& ContactDispatch::CollisionPair(const Side& first, const Side& second, bool& flipped) {
  flipped = second.id < first.id;
  const Side& a = flipped ? second : first;
  const Side& b = flipped ? first : second;
  // A step has few touching pairs; the most recent one is the likeliest match.
  for (auto it = contacts_.rbegin(); it != contacts_.rend(); ++it)
    if (it->a.id == a.id && it->b.id == b.id) return *it;
  Contact& c = contacts_.emplace_back();
  c.a = a;
  c.b = b;
  return c;
}

// Repeated pairs are appended unchecked; Deliver removes them.
void ContactDispatch::TriggerPair(const Side& trigger, const Side& other) {
  bool flip = other.id < trigger.id;
  triggers_.push_back(flip ? Pair{other, trigger} : Pair{trigger, other});
}

// Copies the contact, since Deliver swaps and clears the lists before the event runs.
void ContactDispatch::Queue(Kind kind, const Contact& contact) {
  Event& e = queues_[static_cast<int>(kind)].emplace_back();
  e.kind = kind;
  e.contact = contact;
  e.refA = contact.a.collider;
  e.refB = contact.b.collider;
}

void ContactDispatch::Deliver() {
  std::sort(contacts_.begin(), contacts_.end(), KeyLess<Contact>);
  std::sort(triggers_.begin(), triggers_.end(), KeyLess<Pair>);
  // unique removes only neighbouring duplicates, so this depends on the sort above. contacts_
  // needs no such pass because CollisionPair reuses an existing entry.
  triggers_.erase(std::unique(triggers_.begin(), triggers_.end(), SameKey<Pair>), triggers_.end());

  for (auto& q : queues_) q.clear();
  auto pairContact = [](const Pair& p) {
    Contact c;
    c.a = p.a;
    c.b = p.b;
    return c;
  };
  Compare(
      previousTriggers_, triggers_, [&](const Pair& p) { Queue(Kind::TriggerEnter, pairContact(p)); },
      [&](const Pair& p) { Queue(Kind::TriggerStay, pairContact(p)); },
      [&](const Pair& p) { Queue(Kind::TriggerExit, pairContact(p)); });
  Compare(
      previousContacts_, contacts_, [&](const Contact& c) { Queue(Kind::CollisionEnter, c); }, [](const Contact&) {},
      [&](const Contact& c) {
        // Only the sides are carried over, which drops the impulse and points of the last touching
        // step.
        Queue(Kind::CollisionExit, pairContact(Pair{c.a, c.b}));
      });
  // This step's pairs become the reference before any callback runs, so that
  // colliders leaving the world during the callbacks are forgotten there too.
  previousContacts_.swap(contacts_);
  previousTriggers_.swap(triggers_);
  contacts_.clear();
  triggers_.clear();

  // Kinds run in their fixed order; within a kind the pairs keep key order.
  delivering_ = true;
  for (auto& q : queues_)
    for (std::size_t i = 0; i < q.size(); ++i)
      if (!q[i].dead) Run(q[i]);
  delivering_ = false;
  for (auto& q : queues_) q.clear();
}

// Takes a snapshot, so callbacks can change an object's components without disturbing the loop in
// Run. The body's object is added only when it differs from the collider's own, or its components
// would be called twice.
void ContactDispatch::CollectReceivers(Collider& side) {
  receivers_.clear();
  auto add = [this](GameObject& go) {
    for (const auto& c : go.Components())
      if (c->IsAlive() && c->IsActiveAndEnabled()) receivers_.emplace_back(c.get());
  };
  add(side.gameObject());
  if (Rigidbody* rb = side.attachedRigidbody(); rb && &rb->gameObject() != &side.gameObject()) add(rb->gameObject());
}

void ContactDispatch::Run(const Event& e) {
  // Both sides are checked before each half: the first half's callbacks may
  // have removed either collider.
  auto alive = [&]() { return !e.dead && e.refA && e.refB; };
  if (!alive()) return;
  const Contact& c = e.contact;
  for (int side = 0; side < 2; ++side) {
    if (!alive()) return;
    Collider& self = side == 0 ? *e.refA : *e.refB;
    Collider& other = side == 0 ? *e.refB : *e.refA;
    // Impulse and normals are stored as a sees them, so b gets them negated: (0,5,0) for a becomes
    // (0,-5,0) for b.
    float sign = side == 0 ? 1.0f : -1.0f;
    CollectReceivers(self);
    if (e.kind == Kind::CollisionEnter || e.kind == Kind::CollisionExit) {
      scratch_.collider = &other;
      scratch_.gameObject = &other.gameObject();
      scratch_.rigidbody = other.attachedRigidbody();
      scratch_.thisCollider = &self;
      scratch_.impulse = c.impulse * sign;
      const Side& me = side == 0 ? c.a : c.b;
      const Side& them = side == 0 ? c.b : c.a;
      // With a moving at (0,-3,0) and b at rest, a receives (0,3,0) and b receives (0,-3,0).
      scratch_.relativeVelocity = them.velocity - me.velocity;
      scratch_.contacts.clear();
      for (int k = 0; k < c.count; ++k) {
        ContactPoint p = c.points[k];
        p.normal = p.normal * sign;
        scratch_.contacts.push_back(p);
      }
    }
    for (auto& r : receivers_) {
      if (!alive()) return;
      Component* target = r.Get();
      if (!target || !target->IsActiveAndEnabled()) continue;
      switch (e.kind) {
        case Kind::TriggerEnter:
          ComponentCalls::TriggerEnter(*target, other);
          break;
        case Kind::TriggerStay:
          ComponentCalls::TriggerStay(*target, other);
          break;
        case Kind::TriggerExit:
          ComponentCalls::TriggerExit(*target, other);
          break;
        case Kind::CollisionEnter:
          ComponentCalls::CollisionEnter(*target, scratch_);
          break;
        case Kind::CollisionExit:
          ComponentCalls::CollisionExit(*target, scratch_);
          break;
      }
    }
  }
}

// Erasing from the previous lists prevents an exit, and from the current ones an enter. Queued
// events are flagged instead, because Deliver is iterating over them.
void ContactDispatch::Forget(std::uint64_t id) {
  auto involves = [id](const auto& p) { return p.a.id == id || p.b.id == id; };
  std::erase_if(previousContacts_, involves);
  std::erase_if(previousTriggers_, involves);
  std::erase_if(contacts_, involves);
  std::erase_if(triggers_, involves);
  if (delivering_)
    for (auto& q : queues_)
      for (auto& e : q)
        if (e.contact.a.id == id || e.contact.b.id == id) e.dead = true;
}

void ContactDispatch::Clear() {
  contacts_.clear();
  previousContacts_.clear();
  triggers_.clear();
  previousTriggers_.clear();
  for (auto& q : queues_)
    for (auto& e : q) e.dead = true;
}

}  // namespace engine
