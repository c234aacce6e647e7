// StartLevelController: the start-of-level sequence of a level scene.
//
// At start it finds the pilot input (whose object is the plane), the camera
// rig and the "Pivot" object, holds the rig's turn speed at 0 while the menu
// is shown, and waits for the play event (or, with `playOnStart`, starts at
// once and announces play itself). The sequence, on scaled time:
//   0 s  levelStarted; the pause controller is enabled
//   3 s  the main menu is hidden; the camera move begins; the rig is enabled
//   5 s  the pilot input is enabled: the player flies the plane
//   7 s  pickups start growing (with enablePickupGrowingOnStart)
// The camera move eases the rig's turn speed from 0 to its authored value and
// the pivot from where it stood to cameraPivotFinalPosition over about 6.7 s,
// then puts both exactly at their targets. With playOnStart every wait is 0.
// A missing pilot input or rig disables the controller (with a warning); the
// pause controller, the menu and the play event's publisher are optional.
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/vector.h"

namespace engine {
template <typename T>
class TypeBuilder;
class FollowCameraRig;
}  // namespace engine

namespace Volant {

class StartLevelController : public engine::Behaviour {
 public:
  bool playOnStart = false;
  bool enablePickupGrowingOnStart = true;
  engine::Vector3 cameraPivotFinalPosition{0.0f, 10.0f, -15.0f};

  bool levelStarted() const { return _levelStarted; }

  virtual void StartLevel();
  void OnDeactivate();

  static void Reflect(engine::TypeBuilder<StartLevelController>& t);

 protected:
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  engine::Routine StartLevelSequence();
  void UpdateCameraMove();

  bool _levelStarted = false;
  engine::Ref<engine::GameObject> _airplane;
  engine::Ref<engine::FollowCameraRig> _cameraRig;
  float _turnSpeed = 0.0f;
  engine::Ref<engine::GameObject> _pivot;
  engine::Vector3 _initPivotPos;
  bool _isTweeningIn = false;
  float _tweenInProgress = 0.0f;
  float _tweenInStartTime = 0.0f;
  Subscriptions _subscriptions;
};

}  // namespace Volant
