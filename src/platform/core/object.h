// Object: the root of everything the engine owns (game objects, components).
//
// Every object has a stable instance id, unique for the process, and a
// liveness flag. Ref<T> is the only way to hold an object across frames: it
// reads as null once the object is destroyed, so events, routines, delayed
// calls and scene references never call into a dead object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/assert.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return id_; }
  // False once the object has been destroyed (at the end of the frame in which
  // destruction was requested, or at once for immediate destruction).
  bool IsAlive() const { return *alive_; }

  // Shared flag that outlives the object; used by Ref and by callbacks.
  const std::shared_ptr<bool>& Liveness() const { return alive_; }

 protected:
  friend class Engine;
  friend class SceneManager;
  void MarkDead() { *alive_ = false; }

 private:
  std::uint64_t id_;
  std::shared_ptr<bool> alive_;
};

// A weak reference to an engine object. Get() and -> on a dead reference
// yield nullptr; comparing with nullptr tells whether the target is still
// alive. `*` is for a target known to be alive: on a dead one it asserts.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) : ptr_(obj), alive_(obj ? obj->Liveness() : nullptr) {}
  template <typename U>
  Ref(const Ref<U>& o) : ptr_(o.RawUnchecked()), alive_(o.LivenessUnchecked()) {}

  T* Get() const { return (ptr_ && alive_ && *alive_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const {
    T* target = Get();
    VOLANT_ASSERT(target != nullptr, "dereferencing a reference whose target is destroyed (test it first)");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }

  T* RawUnchecked() const { return ptr_; }
  const std::shared_ptr<bool>& LivenessUnchecked() const { return alive_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
