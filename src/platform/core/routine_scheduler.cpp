/*
 * Runs coroutines and delayed calls on behalf of components. Start stores an entry and resumes it
 * at once; after each suspension Resume reads the wait left in the promise and Park records when
 * it began and falls due, for RunDue to check on later frames. Finish resumes the routines that
 * were waiting for one that returned or was stopped. While a resume is on the stack (depth_ above
 * 0), Stop and StopAll only mark entries; Compact destroys the coroutine frames once depth_ is
 * back to 0.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Returning normally from here takes the coroutine to its final suspend point, so Resume sees
  // done() and ends it like one that returned.
  Log::Error("a routine threw an exception; it has been ended");
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // A Routine owns its coroutine frame until Release, so the frame held so far must be destroyed
    // or it would leak.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
  Engine* e = Engine::Current();
  return id_ != 0 && e && e->routines().IsRunning(id_);
}

RoutineScheduler::~RoutineScheduler() {
  ClearAll();
}

void RoutineScheduler::ClearAll() {
  for (auto& e : entries_) {
    if (e.handle && !e.running) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
  calls_.clear();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  VOLANT_ASSERT(host.IsAlive(), "a routine started on a destroyed component");
  // Release empties `routine`, so its destructor does not destroy the frame that the entry now
  // holds.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint64_t id = nextId_++;
  entries_.push_back(Entry{h, &host, host.Liveness(), id, {}, 0, time_.FrameCount()});
  Resume(entries_.size() - 1);
  // The first part may already have run to the end; the handle is still returned, and IsRunning
  // then gives false for it.
  return RoutineHandle(id);
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id && !e.finished) return &e;
  return nullptr;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
  for (const auto& e : entries_)
    if (e.id == id) return !e.finished;
  return false;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

std::size_t RoutineScheduler::CountFor(const Component& host) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.finished && e.host == &host; }));
}

void RoutineScheduler::Stop(std::uint64_t id) {
  if (Entry* e = FindEntry(id)) {
    // Marked before Finish, so that a waiter resumed there sees this routine as ended. `e` must
    // not be used after Finish, because a waiter may start routines and move the vector's
    // elements.
    e->finished = true;
    Finish(id);
  }
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& host) {
  // All entries of the host are marked before the first Finish. If A and B share the host and B
  // waits for A, B is already finished when Finish(A) looks for waiters, so it is not resumed.
  std::vector<std::uint64_t> ended;
  for (auto& e : entries_) {
    if (e.host == &host && !e.finished) {
      e.finished = true;
      ended.push_back(e.id);
    }
  }
  for (auto id : ended) Finish(id);
  if (depth_ == 0) Compact();
}

void RoutineScheduler::Park(Entry& e) {
  switch (e.wait.kind) {
    case WaitKind::Scaled:
      e.dueTime = time_.GameTime() + e.wait.seconds;
      break;
    case WaitKind::Realtime:
      e.dueTime = time_.RealTime() + e.wait.seconds;
      break;
    default:
      break;
  }
  // Due compares this with the current frame: a wait begun in frame 10 cannot end before frame 11,
  // even with Wait(0).
  e.frameAdded = time_.FrameCount();
}

void RoutineScheduler::Resume(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  if (!h || entries_[index].finished) return;
  // Keeps RunDue, RunEndOfFrame, Finish and Compact away from this entry while its code executes;
  // resuming or destroying a coroutine that is not suspended is undefined behaviour.
  entries_[index].running = true;
  // Clears the wait that has just ended, so it cannot be parked a second time.
  h.promise().wait = {};
  ++depth_;
  h.resume();
  --depth_;
  // Starting routines during resume may have grown the vector: re-index.
  Entry& e = entries_[index];
  e.running = false;
  if (h.done() || e.finished) {
    // Already finished here means the routine was stopped during its own resume, and that stop has
    // called Finish for it. Otherwise it has just returned and its waiters are still to be woken.
    bool wasFinished = e.finished;
    e.finished = true;
    if (!wasFinished) Finish(e.id);
    return;
  }
  e.wait = h.promise().wait;
  if (e.wait.kind == WaitKind::Routine && !IsRunning(e.wait.routineId)) {
    // The awaited routine ended already: continue at once.
    Resume(index);
    return;
  }
  Park(entries_[index]);
}

void RoutineScheduler::Finish(std::uint64_t id) {
  // Wake the routines waiting for `id` right away, as a call would return.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Looked up again for each index, since Resume can grow entries_. Wake-ups chain: if A waits
    // for B and B for C, the end of C resumes B, and if B then returns, A is resumed within the
    // same call.
    Entry& e = entries_[i];
    if (!e.finished && !e.running && e.wait.kind == WaitKind::Routine && e.wait.routineId == id && e.hostAlive &&
        *e.hostAlive) {
      Resume(i);
    }
  }
}

bool RoutineScheduler::Due(const Entry& e) const {
  switch (e.wait.kind) {
    case WaitKind::Scaled:
      // The 1e-9 lets a time that falls short of dueTime only by rounding count as reached.
      return time_.GameTime() + 1e-9 >= e.dueTime && e.frameAdded < time_.FrameCount();
    case WaitKind::Realtime:
      return time_.RealTime() + 1e-9 >= e.dueTime && e.frameAdded < time_.FrameCount();
    case WaitKind::NextFrame:
    case WaitKind::None:
      return e.frameAdded < time_.FrameCount();
    // EndOfFrame and Routine waits are not resumed by time: RunEndOfFrame and Finish take care of
    // them.
    default:
      return false;
  }
}

void RoutineScheduler::RunDue() {
  // Delayed calls first, in due order (ties: order of request).
  dueCalls_.clear();
  double now = time_.GameTime();
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (now + 1e-9 >= it->dueTime) {
      // Due calls are moved out before any of them runs, so a call may use CallLater without
      // disturbing this loop; what it adds waits for a later RunDue, even with a delay of 0.
      dueCalls_.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  // Stable insertion sort (few calls fall due together; std::stable_sort
  // would take a buffer from the heap).
  for (std::size_t i = 1; i < dueCalls_.size(); ++i)
    for (std::size_t j = i; j > 0 && dueCalls_[j].dueTime < dueCalls_[j - 1].dueTime; --j)
      std::swap(dueCalls_[j - 1], dueCalls_[j]);
  for (auto& c : dueCalls_)
    if (c.hostAlive && *c.hostAlive) c.fn();
  dueCalls_.clear();

  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.finished || e.running) continue;
    if (!e.hostAlive || !*e.hostAlive) {
      e.finished = true;
      continue;
    }
    if (Due(e)) Resume(i);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.finished || e.running || e.wait.kind != WaitKind::EndOfFrame) continue;
    if (!e.hostAlive || !*e.hostAlive) {
      e.finished = true;
      continue;
    }
    Resume(i);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (depth_ != 0) return;
  // Also ends entries whose host has died, whatever they wait for. Destroyed handles are emptied,
  // and the erase below goes by that.
  for (auto& e : entries_) {
    if ((e.finished || !e.hostAlive || !*e.hostAlive) && !e.running && e.handle) {
      e.finished = true;
      e.handle.destroy();
      e.handle = {};
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
}

void RoutineScheduler::CallLater(Component& host, float seconds, std::function<void()> fn) {
  VOLANT_ASSERT(fn != nullptr, "CallLater needs something to call");
  calls_.push_back(Call{&host, host.Liveness(), time_.GameTime() + seconds, nextCallOrder_++, std::move(fn)});
}

void RoutineScheduler::CancelCalls(const Component& host) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.host == &host; }),
               calls_.end());
}

std::size_t RoutineScheduler::OrphanCount() const {
  auto dead = [](const std::shared_ptr<bool>& alive) { return !alive || !*alive; };
  std::size_t n = 0;
  for (const auto& e : entries_) n += !e.finished && dead(e.hostAlive);
  for (const auto& c : calls_) n += dead(c.hostAlive);
  return n;
}

bool RoutineScheduler::HasCalls(const Component& host) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.host == &host; });
}

}  // namespace engine
