// RoutineScheduler: runs the routines and delayed calls of all components.
// Owned by the engine; components reach it through StartRoutine/CallLater.
//
// Resumption passes iterate the entries that existed when the pass began, so
// routines started during a pass wait for their own next due moment. Entries
// of a destroyed host, or of a host whose object became inactive, are ended
// without being resumed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& host, Routine routine);
  void Stop(std::uint64_t id);
  void StopAll(const Component& host);
  bool IsRunning(std::uint64_t id) const;
  std::size_t RunningCount() const;
  std::size_t CountFor(const Component& host) const;

  void CallLater(Component& host, float seconds, std::function<void()> fn);
  void CancelCalls(const Component& host);
  std::size_t PendingCallCount() const { return calls_.size(); }
  bool HasCalls(const Component& host) const;
  // Unfinished routines and pending delayed calls whose host component has
  // been destroyed: work that outlived its owner (should be 0 between frames).
  std::size_t OrphanCount() const;

  // Engine-side stages.
  void RunDue();         // delayed calls, then scaled/real-time/next-frame routines
  void RunEndOfFrame();  // end-of-frame routines
  void ClearAll();

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* host;
    std::shared_ptr<bool> hostAlive;
    std::uint64_t id;
    WaitRequest wait;
    double dueTime;           // scaled or real, per wait kind
    std::int64_t frameAdded;  // for NextFrame
    bool running = false;     // currently executing: must not be destroyed
    bool finished = false;
  };
  struct Call {
    const Component* host;
    std::shared_ptr<bool> hostAlive;
    double dueTime;
    std::uint64_t order;
    std::function<void()> fn;
  };

  // Resumes entry `i`; returns false when the entry has ended.
  void Resume(std::size_t index);
  void Park(Entry& e);
  bool Due(const Entry& e) const;
  void Finish(std::uint64_t id);
  void Compact();
  Entry* FindEntry(std::uint64_t id);

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<Call> calls_;
  std::vector<Call> dueCalls_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextCallOrder_ = 1;
  int depth_ = 0;
};

}  // namespace engine
