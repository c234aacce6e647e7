// ContactDispatch: turns the contact pairs of each fixed step into enter,
// stay and exit callbacks.
//
// The physics world reports every touching collider pair (and every
// collider–trigger overlap) of a step, then calls Deliver(). Pairs are keyed
// by the colliders' world ids, so the order of callbacks depends only on the
// order in which colliders joined the world, never on memory addresses.
// Delivery order: trigger enters, trigger stays, trigger exits, collision
// enters, collision exits; within each kind by pair key.
//
// Callbacks may change anything (destroy, disable, move, query): a pair whose
// collider left the world (Forget) before its turn is skipped, and a
// collider leaving the world ends its pairs without exit callbacks.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collision.h"

namespace engine {

class Collider;
class Component;

class ContactDispatch {
 public:
  static constexpr int kMaxPoints = 4;

  struct Side {
    std::uint64_t id = 0;
    Collider* collider = nullptr;
    Vector3 velocity;  // of its body at the start of the step
  };

  // One touching collider pair of the step. The impulse and the contact
  // normals are seen from `a`.
  struct Contact {
    Side a, b;
    Vector3 impulse;
    int count = 0;
    ContactPoint points[kMaxPoints];
  };

  // The contact of the pair (idA, idB) in this step, created on first use.
  // Sides are stored in key order; `flipped` tells the caller that the entry's
  // `a` is its `second` argument, so impulses and normals must be negated.
  Contact& CollisionPair(const Side& first, const Side& second, bool& flipped);
  void TriggerPair(const Side& trigger, const Side& other);

  // Compares this step's pairs with the previous step's and runs the callbacks.
  void Deliver();

  // The collider with this id left the world: its pairs end silently.
  void Forget(std::uint64_t id);
  void Clear();

  std::size_t TouchingPairs() const { return previousContacts_.size(); }
  std::size_t TriggerPairs() const { return previousTriggers_.size(); }

 private:
  // Room for a level's worth of contacts from the start, so that the first
  // flight through the level's volumes does not grow the lists step by step.
  static constexpr std::size_t kReserved = 64;
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  struct Pair {
    Side a, b;
  };
  struct Event {
    Kind kind;
    Contact contact;  // sides always; impulse and points for collision enters
    Ref<Collider> refA, refB;
    bool dead = false;
  };

  void Queue(Kind kind, const Contact& contact);
  void Run(const Event& e);
  void CollectReceivers(Collider& side);

  struct Reserve {
    template <typename... V>
    explicit Reserve(V&... v) {
      (v.reserve(kReserved), ...);
    }
  };
  std::vector<Contact> contacts_, previousContacts_;
  std::vector<Pair> triggers_, previousTriggers_;
  Reserve reserve_{contacts_, previousContacts_, triggers_, previousTriggers_};
  std::vector<Event> queues_[5];  // one per Kind
  bool delivering_ = false;
  std::vector<Ref<Component>> receivers_;
  Collision scratch_;
};

}  // namespace engine
