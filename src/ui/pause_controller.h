// PauseController: the pause state of a level scene.
//
// Pause freezes the game (time scale 0), shows the pause panel, pauses the
// music and raises OnPauseEvent; it does nothing while already paused or
// while something else has frozen the game (time scale already 0). Unpause
// always runs all of its steps: time scale 1 (not the value from before the
// pause), panel hidden, music resumed, OnUnPauseEvent raised. While the
// component is enabled, a press of the virtual button "Cancel" pauses when
// running with the panel hidden and unpauses when paused with the panel
// shown; any other combination (e.g. a sub-menu hid the panel) is left alone.
// The level start enables the component; a disabled controller still pauses
// and unpauses when called. The music controller is looked up at start.
//
// While paused the controller holds the engine's time scale at 0 (it is a
// TimeHold from its load to its destruction), so no other writer of the
// scale — a slow-down that runs on, the settings screen's close — can run
// the game while the pause lasts; only Unpause ends it.
#pragma once

#include "common/simple_action.h"
#include "common/static_event.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class MusicController;

class PauseController : public engine::Behaviour, public engine::TimeHold {
 public:
  using OnPauseAction = SimpleAction;
  using OnUnPauseAction = SimpleAction;

  // Listeners: FuelProgressBarBase, OnboardingPrompts.
  STATIC_EVENT(OnPauseEvent);
  // Listeners: FuelProgressBarBase, TiltInputCalibration.
  STATIC_EVENT(OnUnPauseEvent);

  engine::Ref<engine::GameObject> pausePanelObject;

  virtual void Pause();
  virtual void Unpause();
  virtual void PublishPause();
  virtual void PublishUnPause();

  bool IsPaused() const { return _paused; }
  bool HoldsTime() const override { return _paused; }

  static void SubscribePause(const OnPauseAction& a) { OnPauseEvent += a; }
  static void UnsubscribePause(const OnPauseAction& a) { OnPauseEvent -= a; }
  static void SubscribeUnPause(const OnUnPauseAction& a) { OnUnPauseEvent += a; }
  static void UnsubscribeUnPause(const OnUnPauseAction& a) { OnUnPauseEvent -= a; }

  static void Reflect(engine::TypeBuilder<PauseController>& t);

 protected:
  void OnLoaded() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  bool _paused = false;
  engine::Ref<MusicController> _musicController;
};

}  // namespace Volant
