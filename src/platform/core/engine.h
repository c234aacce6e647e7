// Engine: owns the clocks, the scenes, the systems and the frame loop.
//
// One frame (Step), in this order:
//   1. scene loads that are due (replace the active scene)
//   2. systems' FrameBegin (input, script steps)
//   3. starts of components enabled since the last frame
//   4. physics: for each fixed step due (accumulator over scaled time, at
//      most kMaxPhysicsStepsPerFrame), components' OnPhysicsStep, then the
//      systems' PhysicsStep (simulation and contacts); none at time scale 0
//   5. starts of components enabled during the physics steps
//   6. frame steps (OnFrame)
//   7. delayed calls, then routines, that are due
//   8. late steps (OnLateFrame)
//   9. systems' Render
//  10. end-of-frame routines
//  11. deferred destruction, then systems' FrameEnd
// A component never receives a step before OnStarted. Components enabled
// during a stage join the lists at once but are stepped from the next stage
// that runs after their start.
//
// One engine is current at a time (the last constructed, until destroyed);
// static holders of the game reach the preference store and the clocks
// through Engine::Current().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/engine_system.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/type_test.h"

namespace engine {

class PreferenceStore;

class Engine {
 public:
  static constexpr int kMaxPhysicsStepsPerFrame = 8;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  Random& random() { return random_; }

  // The preference store is owned by the application; nullptr until set.
  PreferenceStore* prefs() const { return prefs_; }
  void SetPrefs(PreferenceStore* store) { prefs_ = store; }

  // Runs one frame that lasted `realDelta` seconds of real time.
  void Step(double realDelta);

  // Systems, called in the order added. The engine owns them.
  template <typename T>
  T* AddSystem(std::unique_ptr<T> system) {
    VOLANT_ASSERT(system != nullptr, "AddSystem needs a system");
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = As<T>(s.get())) return t;
    return nullptr;
  }

  // The scene in which game code looks up partners (the last loaded one).
  Scene& ActiveScene() { return scenes_.Active(); }
  Scene& PersistentScene() { return scenes_.Persistent(); }
  // First live component of type T on an active object of the active scene,
  // then of the persistent scene.
  template <typename T>
  T* FindFirst(bool includeInactive = false) const {
    if (T* t = scenes_.Active().FindFirst<T>(includeInactive)) return t;
    return scenes_.Persistent().FindFirst<T>(includeInactive);
  }
  template <typename T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    scenes_.Active().FindAll(out, includeInactive);
    scenes_.Persistent().FindAll(out, includeInactive);
  }
  GameObject* FindObject(std::string_view name, bool includeInactive = false) const;

  // Moves the root of `go`'s tree into the persistent scene.
  void MarkPersistent(GameObject& go);

  // Deferred destruction at the end of the frame. Destroying an object
  // destroys its children; OnDisabled/OnDestroyed run then.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  // Destroys a component at once (used for single-instance slots that a
  // second copy must give up immediately).
  void DestroyImmediate(Component* c);

  // Application focus; calls OnFocusChanged on every active component.
  void SetFocus(bool focused);
  bool HasFocus() const { return focused_; }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // True while the engine is being torn down: what dies then must not act
  // on the game any more (restore points, holds).
  bool ShuttingDown() const { return shuttingDown_; }

  // Platform services game code may ask for. Headless they are logged and
  // traced as "sdk" lines with service "platform".
  void OpenLink(const std::string& url);
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetScreenSleep(bool mayDim);

  // Internal: called by the lifecycle code.
  void RegisterActive(Component& c);
  void UnregisterActive(Component& c);
  // The one way a component stops being enabled: it leaves the active list,
  // then OnDisabled runs. Nothing when it is not enabled.
  void EndEnabled(Component& c);
  // The one way a component is torn down, whoever destroys it (itself, its
  // object, its scene's unload): it is marked as destroying, its routines end
  // and its delayed calls are dropped, it is disabled, OnDestroyed runs (only
  // if OnLoaded did) and it is dead. Nothing for a component torn down already.
  void TearDown(Component& c);
  void DestroyNow(GameObject* go);
  void DestroyNow(Component* c);
  // Destroys every object of `scene`; the caller then drops the scene.
  void UnloadScene(Scene& scene);
  void Bury(std::unique_ptr<Scene> scene) { sceneGraveyard_.push_back(std::move(scene)); }
  const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return systems_; }
  // Number of components currently active and enabled.
  std::size_t ActiveComponentCount() const;
  // Changes whenever a component becomes active and enabled or stops being
  // so (objects activated, deactivated, created or destroyed).
  std::uint64_t ActivationVersion() const { return activationVersion_; }

 private:
  // By index: a system added during a stage (a first Of() call) joins from
  // the next system on, without invalidating the walk.
  template <typename F>
  void ForEachSystem(F f) {
    for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
  }
  void RunStarts();
  void FlushDestroys();
  void CompactActive();
  // The component in `slot` when its step `hook` is to be called now.
  Component* Visit(std::size_t slot, std::uint8_t hook);

  Time time_;
  bool shuttingDown_ = false;
  RoutineScheduler routines_;
  SceneManager scenes_;
  Random random_;
  PreferenceStore* prefs_ = nullptr;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::vector<Component*> active_;
  // Per slot of active_, the step hooks its component's class inherits as
  // no-ops (Component::kInherits*), learnt at their first call: the steps
  // skip them without touching the component.
  std::vector<std::uint8_t> inherited_;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> startsScratch_;
  std::size_t activeHoles_ = 0;
  std::uint64_t activationVersion_ = 0;
  std::vector<Ref<Object>> destroyQueue_;
  // Destroyed things whose memory is kept until the end of the frame, since a
  // callback of theirs may still be on the stack.
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<std::unique_ptr<GameObject>> objectGraveyard_;
  std::vector<std::unique_ptr<Scene>> sceneGraveyard_;
  bool focused_ = true;
  bool quitRequested_ = false;
  int targetFrameRate_ = -1;
  Engine* previous_ = nullptr;
};

}  // namespace engine
