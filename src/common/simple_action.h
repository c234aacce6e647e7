// SimpleAction: a parameterless callback made of a target and a member
// function (or a free function). Two callbacks are equal when they name the
// same target and the same function, so unsubscribing with an equal callback
// removes exactly that subscription. Calling a member that is virtual
// dispatches virtually. A callback whose target engine object has been
// destroyed does nothing when called.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/object.h"

class SimpleAction {
 public:
  SimpleAction() = default;

  // SimpleAction::Of<&Type::Handler>(this)
  template <auto Member, typename T>
  static SimpleAction Of(T* target) {
    SimpleAction a;
    a.target_ = target;
    a.thunk_ = [](void* p) { (static_cast<T*>(p)->*Member)(); };
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      if (target) a.alive_ = target->Liveness();
    }
    return a;
  }
  // SimpleAction::Of<&FreeFunction>()
  template <auto Function>
  static SimpleAction Of() {
    SimpleAction a;
    a.thunk_ = [](void*) { Function(); };
    return a;
  }

  void operator()() const {
    if (!thunk_) return;
    if (alive_ && !*alive_) return;
    thunk_(target_);
  }
  bool operator==(const SimpleAction& o) const { return target_ == o.target_ && thunk_ == o.thunk_; }
  explicit operator bool() const { return thunk_ != nullptr; }
  // False when the target engine object is gone.
  bool TargetAlive() const { return !alive_ || *alive_; }
  const void* Target() const { return target_; }

 private:
  void* target_ = nullptr;
  void (*thunk_)(void*) = nullptr;
  std::shared_ptr<bool> alive_;
};
