// Component: a piece of behaviour attached to a game object.
//
// Lifecycle, in the order the engine calls it:
//   OnLoaded      once, when the object is first active in the hierarchy (also
//                 for a component that is disabled at that moment)
//   OnEnabled     each time the component becomes active and enabled
//   OnStarted     once, before the component's first physics or frame step,
//                 only while it is active and enabled
//   OnPhysicsStep every fixed step while active, enabled and started; contact
//                 callbacks (collision/trigger) follow the simulation of the step
//   OnFrame       every frame while active, enabled and started
//   OnLateFrame   every frame after routines and delayed calls
//   OnDisabled    when it stops being active and enabled (deactivation of the
//                 object or of a parent, SetEnabled(false), destruction)
//   OnDestroyed   once, when it is destroyed, if OnLoaded ran
//   OnFocusChanged when the application gains or loses focus (active components)
//
// A scene load runs OnLoaded/OnEnabled for every object of the scene, in
// hierarchy order (parent before children, children in order), before any
// OnStarted. Activating a parent walks its children in child order; for each
// component of an object OnLoaded is followed directly by OnEnabled.
//
// Routines (coroutines) and delayed calls are hosted by a component: they end
// when it is destroyed; routines also end when its object becomes inactive.
// All of this runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  // The registered type name ("GameManager"); the C++ type name if unregistered.
  std::string TypeName() const;

  // Whether the component's own switch is on (always true for plain components).
  bool enabled() const { return enabled_; }
  // Active in the hierarchy and enabled, i.e. receiving steps.
  bool IsActiveAndEnabled() const { return enabledState_; }
  bool HasStarted() const { return started_; }
  // Destruction has been requested; the component is still alive until frame end.
  bool IsDestroying() const { return destroyRequested_; }

  // Starts a routine: its first part runs at once, inside this call. Refused
  // with a warning (an empty handle) when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  // Calls `fn` after `seconds` of scaled time (at the routines stage of the
  // first frame at or past it), unless this component is destroyed first.
  void CallLater(float seconds, std::function<void()> fn);
  // Cancels all pending delayed calls of this component.
  void CancelCalls();
  bool HasPendingCalls() const;

  template <typename T>
  T* GetComponent() const;

 protected:
  virtual void OnLoaded() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  // The base step hooks do nothing but note that the class left them as
  // they are, so that the engine stops visiting the component for them
  // (an override must not call these).
  virtual void OnPhysicsStep() { inheritedHooks_ |= kInheritsPhysicsStep; }
  virtual void OnFrame() { inheritedHooks_ |= kInheritsFrame; }
  virtual void OnLateFrame() { inheritedHooks_ |= kInheritsLateFrame; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnFocusChanged(bool /*focused*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Turns the component's switch on or off; public on Behaviour.
  void SetEnabledSwitch(bool on);

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentCalls;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool loaded_ = false;
  bool enabledState_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  static constexpr std::uint8_t kInheritsPhysicsStep = 1, kInheritsFrame = 2, kInheritsLateFrame = 4;
  std::uint8_t inheritedHooks_ = 0;
  int activeSlot_ = -1;
};

// A component with a public enable switch.
class Behaviour : public Component {
 public:
  void SetEnabled(bool on) { SetEnabledSwitch(on); }
};

// Gives engine systems (physics, UI, input) access to the protected callbacks.
class ComponentCalls {
 public:
  static void CollisionEnter(Component& c, const Collision& col) { c.OnCollisionEnter(col); }
  static void CollisionExit(Component& c, const Collision& col) { c.OnCollisionExit(col); }
  static void TriggerEnter(Component& c, Collider& o) { c.OnTriggerEnter(o); }
  static void TriggerStay(Component& c, Collider& o) { c.OnTriggerStay(o); }
  static void TriggerExit(Component& c, Collider& o) { c.OnTriggerExit(o); }
  static void FocusChanged(Component& c, bool f) { c.OnFocusChanged(f); }
  // Sets the authored switch of a component that has not been activated yet
  // (scene loading); no lifecycle call, no trace line.
  static void InitEnabled(Component& c, bool on) { c.enabled_ = on; }
  // Sets the authored active flag of an object of a scene not yet awake.
  static void InitActive(GameObject& go, bool on);
};

// Resolves registered type names; installed by the type registry.
using TypeNameResolver = std::string (*)(const Component&);
void SetTypeNameResolver(TypeNameResolver resolver);

}  // namespace engine

#include "platform/core/game_object.h"
