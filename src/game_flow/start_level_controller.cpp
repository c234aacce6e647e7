/*
 * Runs the start of a level as a timed coroutine combined with a per-frame camera tween. OnStarted
 * finds the rig, pivot and plane and holds the camera's turning at 0; StartLevel, called directly
 * or by the play event, launches the sequence. The sequence hands over to the tween by recording
 * its start values and setting _isTweeningIn, after which OnFrame moves the camera until the tween
 * clears that flag itself. The two then run side by side, so the pilot gets control while the
 * camera is still moving.
 */
#include "game_flow/start_level_controller.h"

#include "common/simple_action.h"
#include "flight/airplane_user_control.h"
#include "outcome/pickup_sphere.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/rigs/follow_camera_rig.h"
#include "platform/scene_io/type_registry.h"
#include "ui/menu_fade_in_controller.h"
#include "ui/pause_controller.h"
#include "ui/ui_events_publisher.h"

namespace Volant {

namespace {
// The unclamped progress reaches 1 after 1 / 0.14, about 7.1 s.
constexpr float kTweenRate = 0.14f;  // progress per second before easing
// Compared with the eased progress, not with the elapsed share of time.
constexpr float kTweenDone = 0.99f;
}  // namespace

void StartLevelController::OnStarted() {
  engine::Engine& e = engine();
  _cameraRig = e.FindFirst<engine::FollowCameraRig>();
  _pivot = e.FindObject("Pivot");
  AirplaneUserControl* pilot = e.FindFirst<AirplaneUserControl>();
  // Without a pilot, or without a rig below, the component switches itself off before it
  // subscribes, so a play event starts nothing here.
  if (!pilot) {
    engine::Log::Warning("VOLANT StartLevelSequence: an AeroplaneUserControl component is missing in the scene");
    SetEnabled(false);
    return;
  }
  _airplane = &pilot->gameObject();
  if (!_cameraRig) {
    engine::Log::Warning("VOLANT StartLevelSequence: the camera rig cannot be found in the scene");
    SetEnabled(false);
    return;
  }
  // Saved before it is zeroed: the tween scales from 0 up to this value, and in the reverse order
  // it would have only 0 to restore.
  _turnSpeed = _cameraRig->TurnSpeed();
  _cameraRig->SetTurnSpeed(0.0f);

  if (playOnStart) {
    // This path returns without subscribing, so the play event published next does not start the
    // sequence a second time.
    StartLevel();
    if (UIEventsPublisher* publisher = e.FindFirst<UIEventsPublisher>()) publisher->PublishPlay();
    return;
  }
  _subscriptions.Add(UIEventsPublisher::OnPlayEvent, SimpleAction::Of<&StartLevelController::StartLevel>(this));
}

void StartLevelController::StartLevel() {
  // Reachable from the event and from the reflected operation, so it checks for itself that the
  // component is still alive before starting a routine on it.
  if (!IsAlive() || IsDestroying()) return;
  StartRoutine(StartLevelSequence());
}

engine::Routine StartLevelController::StartLevelSequence() {
  // A factor on the pauses below. Started by the play event, the steps fall at 0, 3, 5 and 7 s:
  // pause control, menu off and camera tween, pilot control, pickup growth. With playOnStart the
  // waits are 0 s long and the order stays the same.
  const float wait = playOnStart ? 0.0f : 1.0f;
  engine::Engine& e = engine();

  _levelStarted = true;
  if (PauseController* pause = e.FindFirst<PauseController>()) pause->SetEnabled(true);
  co_await engine::Wait(3.0f * wait);

  if (MenuFadeInController* menu = e.FindFirst<MenuFadeInController>(); menu && menu->mainMenu)
    menu->mainMenu->SetActive(false);
  // The start position, flag and start time are set with no wait between them, so OnFrame does not
  // see the flag without the values that UpdateCameraMove interpolates from.
  if (_pivot) _initPivotPos = _pivot->transform().LocalPosition();
  _isTweeningIn = true;
  _tweenInStartTime = e.time().TimeF();
  if (_cameraRig) _cameraRig->SetEnabled(true);
  co_await engine::Wait(2.0f * wait);

  // Fetched again from the plane because seconds may have passed since OnStarted and the component
  // or the plane may be gone. Ending here leaves a camera tween already under way running.
  AirplaneUserControl* pilot = _airplane ? _airplane->GetComponent<AirplaneUserControl>() : nullptr;
  if (!pilot) {
    engine::Log::Error("VOLANT Can't find AirplaneUserControl component on the airplane.");
    co_return;
  }
  pilot->SetEnabled(true);
  co_await engine::Wait(2.0f * wait);

  // A static flag of PickupSphere, so it is not tied to this level's controller; nothing in this
  // class turns it off again.
  if (enablePickupGrowingOnStart) PickupSphere::growingEnabled = true;
}

void StartLevelController::OnFrame() {
  if (_isTweeningIn) UpdateCameraMove();
}

void StartLevelController::UpdateCameraMove() {
  // Clamped so that a long frame cannot carry the progress past 1: 3.5 s into the tween t is 0.49,
  // and at 10 s it is 1 rather than 1.4.
  float t = engine::math::Clamp01((engine().time().TimeF() - _tweenInStartTime) * kTweenRate);
  _tweenInProgress = engine::math::SmoothStep(0.0f, 1.0f, t);
  if (_cameraRig) _cameraRig->SetTurnSpeed(_tweenInProgress * _turnSpeed);
  if (_pivot)
    _pivot->transform().SetLocalPosition(engine::Lerp(_initPivotPos, cameraPivotFinalPosition, _tweenInProgress));
  // Progress still falls up to 0.01 short at this point, so the exact turn speed and pivot
  // position are written once before the updates stop.
  if (_tweenInProgress > kTweenDone) {
    _isTweeningIn = false;
    if (_cameraRig) _cameraRig->SetTurnSpeed(_turnSpeed);
    if (_pivot) _pivot->transform().SetLocalPosition(cameraPivotFinalPosition);
  }
}

void StartLevelController::OnDeactivate() {
  // The play event does not belong to this component, so its handler has to be taken out here;
  // OnDestroyed goes through the same cleanup.
  _subscriptions.Clear();
}

void StartLevelController::OnDestroyed() {
  OnDeactivate();
}

void StartLevelController::Reflect(engine::TypeBuilder<StartLevelController>& t) {
  t.Field("playOnStart", &StartLevelController::playOnStart);
  t.Field("enablePickupGrowingOnStart", &StartLevelController::enablePickupGrowingOnStart);
  t.Field("cameraPivotFinalPosition", &StartLevelController::cameraPivotFinalPosition);
  t.ReadOnly("levelStarted", [](const StartLevelController& c) { return c._levelStarted; });
  t.ReadOnly("_isTweeningIn", [](const StartLevelController& c) { return c._isTweeningIn; });
  t.ReadOnly("_tweenInProgress", [](const StartLevelController& c) { return c._tweenInProgress; });
  t.Operation("StartLevel", &StartLevelController::StartLevel);
}

}  // namespace Volant
