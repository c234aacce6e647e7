// Invariants of a running game that must hold after every frame, whatever
// the input: checked by the soak (monkey) runner and by `--invariants`.
//
// The engine's own invariants:
//  - "finite-pose": every live object's local position, rotation and scale,
//    and its world position, are finite;
//  - "finite-value": on every active object, every number published by a
//    registered component field (velocities, UI values, fuel, …) is finite,
//    and no string field shows a non-finite number ("nan", "inf") to the
//    player (inactive objects are neither simulated nor seen). Writing every field of
//    every component costs far more than a frame of the game, so each frame
//    checks the next slice of the objects and a sweep covers them all every
//    kFieldSweepFrames frames (a bad value is caught within a quarter
//    second; bad physics state also breaks "finite-pose" at once);
//  - "time-scale": the time scale lies in [0, 1];
//  - "orphan-work": no routine and no delayed call outlives its host.
// Layers above the engine add their own (see SubscriberInvariant).
//
// InvariantSystem runs the checks at the end of every frame (after deferred
// destruction); the first break is kept, and the engine is asked to quit so
// the run stops at the frame that broke. Checks never change the game.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace engine {

class Engine;

// Empty when the invariant holds, else what is wrong ("object 'Plane'
// position is [nan, 0, 0]").
using InvariantCheck = std::function<std::string(Engine&)>;

struct NamedInvariant {
  std::string name;
  InvariantCheck check;
};

struct InvariantBreak {
  std::int64_t frame = 0;
  double realTime = 0;
  std::string invariant;
  std::string detail;
};

constexpr int kFieldSweepFrames = 15;

std::string CheckFinitePoses(Engine& engine);
// Every field of every live, active object at once.
std::string CheckFiniteFields(Engine& engine);
// The same spread over `frames` calls, a slice of the objects per call.
InvariantCheck FiniteFieldSweep(int frames);
std::string CheckTimeScale(Engine& engine);
std::string CheckOrphanWork(Engine& engine);
// The four above, in that order.
std::vector<NamedInvariant> EngineInvariants();

// Tells, at the end of a frame, whether a scene load completed in it, and
// names the state a freshly loaded scene starts from (the scene and the
// preference store), so that two loads from the same state can be compared.
class LoadWatcher {
 public:
  bool LoadedThisFrame(Engine& engine);
  static std::string StartState(Engine& engine);

 private:
  const void* lastScene_ = nullptr;
  std::int64_t lastFrame_ = -1;
  bool loaded_ = false;
};

// "live-subscribers" and "bounded-subscribers" for a process-wide event type
// with `static const std::vector<Event*>& All()` and, per event, `Name()`,
// `SubscriberCount()` and `DeadSubscriberCount()`:
//  - no event holds a subscriber whose target has been destroyed;
//  - right after a scene load, no event holds more subscribers than after
//    the first load from the same start state (a list that grows with every
//    reload leaks, even when its subscribers are still alive).
template <typename Event>
std::vector<NamedInvariant> SubscriberInvariants();

class InvariantSystem : public EngineSystem {
 public:
  InvariantSystem(Engine& engine, std::vector<NamedInvariant> invariants);

  void FrameEnd() override;
  const std::optional<InvariantBreak>& Broken() const { return broken_; }
  const std::vector<NamedInvariant>& Invariants() const { return invariants_; }

 private:
  Engine& engine_;
  std::vector<NamedInvariant> invariants_;
  std::optional<InvariantBreak> broken_;
};

template <typename Event>
std::vector<NamedInvariant> SubscriberInvariants() {
  auto live = [](Engine&) -> std::string {
    for (const Event* e : Event::All()) {
      if (int dead = e->DeadSubscriberCount(); dead > 0)
        return "event '" + e->Name() + "' holds " + std::to_string(dead) + " subscriber(s) whose object is destroyed";
    }
    return {};
  };
  struct Baselines {
    LoadWatcher watcher;
    std::map<std::string, std::map<std::string, int>> byStartState;
  };
  auto state = std::make_shared<Baselines>();
  auto bounded = [state](Engine& engine) -> std::string {
    if (!state->watcher.LoadedThisFrame(engine)) return {};
    auto [it, first] = state->byStartState.try_emplace(LoadWatcher::StartState(engine));
    for (const Event* e : Event::All()) {
      int now = e->SubscriberCount();
      auto [base, added] = it->second.try_emplace(e->Name(), now);
      if (!first && !added && now > base->second)
        return "event '" + e->Name() + "' has " + std::to_string(now) + " subscribers after this load, " +
               std::to_string(base->second) + " after the first load from the same state";
    }
    return {};
  };
  return {{"live-subscribers", live}, {"bounded-subscribers", bounded}};
}

}  // namespace engine
