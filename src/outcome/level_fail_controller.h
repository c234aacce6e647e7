// LevelFailController: the slow-motion stop when the fuel runs out, and the
// way back when a revive is granted.
//
// On the empty-fuel event it waits 1 s of scaled game time, then eases the
// time scale (and the physics fixed step with it) from 1 to 0 over about
// 1.5 s of real time while the bloom brightens and the fail menu fades in,
// and leaves the game frozen on the menu. With `showLevelFailMenu` off it
// reloads the scene at once instead. A granted revive sets the time scale to
// 1, hides the menu and eases the bloom back to the values found at start.
//
// A revive can be granted while the fail sequence still runs (the menu's
// controls work while it fades in). The grant ends that sequence and puts
// the fixed step back to its normal length, so the game never ends frozen
// with the menu hidden. EndFailSequence() does the same for the end panels:
// a crash or a pass during the slow-down ends it, and its menu gives way.
// The slow-down is the shared SlowMotion ease (slow_motion.h).
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class CanvasGroup;
}  // namespace engine

namespace Volant {

class LevelFailController : public engine::Behaviour {
 public:
  bool showLevelFailMenu = true;
  engine::Ref<engine::CanvasGroup> levelFailMenu;

  virtual void HandleLevelFailed();

  float DefaultBloomIntensity() const { return _defaultBloomIntensity; }
  float DefaultBloomThreshold() const { return _defaultBloomThreshold; }
  bool IsFailSequenceRunning() const;
  // Stops the wait and the slow-down (the fixed step is given back) and
  // hides the fail menu. Nothing happens when no sequence runs but the hide.
  void EndFailSequence();

  static void Reflect(engine::TypeBuilder<LevelFailController>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;

 private:
  void HandleReviveGranted();
  engine::Routine FailRoutine();
  engine::Routine TweenIn();

  float _defaultBloomIntensity = 0.0f;
  float _defaultBloomThreshold = 0.0f;
  engine::RoutineHandle failRoutine_;
  engine::RoutineHandle slowDown_;
  Subscriptions _subscriptions;
};

}  // namespace Volant
