// Routines: timed work written as C++20 coroutines and hosted by a component.
//
//   engine::Routine Blink() {
//     for (;;) { Toggle(); co_await engine::Wait(0.5f); }
//   }
//   StartRoutine(Blink());
//
// A started routine runs its first part at once, inside StartRoutine. It then
// resumes at the routines stage of the frame once its wait is over:
//   Wait(s)          s seconds of scaled time (never while the time scale is 0)
//   WaitRealtime(s)  s seconds of real time
//   NextFrame()      the next frame
//   EndOfFrame()     the end of this frame, after rendering
//   co_await handle  until the routine behind `handle` has finished
// A routine ends when it returns, when it is stopped, when its host is
// destroyed or when the host's object becomes inactive. Routines may start
// routines, also while being resumed.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/coroutine_support.h"

namespace engine {

enum class WaitKind : std::uint8_t { None, Scaled, Realtime, NextFrame, EndOfFrame, Routine };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::uint64_t routineId = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Identifies a started routine. Empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t Id() const { return id_; }
  bool Valid() const { return id_ != 0; }
  // True while the routine has neither finished nor been stopped.
  bool IsRunning() const;

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {WaitKind::Routine, 0, id_}; }
  void await_resume() const noexcept {}

 private:
  std::uint64_t id_ = 0;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) {
  return {{WaitKind::Scaled, seconds, 0}};
}
inline WaitAwaiter WaitRealtime(float seconds) {
  return {{WaitKind::Realtime, seconds, 0}};
}
inline WaitAwaiter NextFrame() {
  return {{WaitKind::NextFrame, 0, 0}};
}
inline WaitAwaiter EndOfFrame() {
  return {{WaitKind::EndOfFrame, 0, 0}};
}

}  // namespace engine
