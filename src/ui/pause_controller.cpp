/*
 * Pausing turns on one flag, _paused, which the engine also reads through HoldsTime. The hold is
 * registered at load and withdrawn at destruction. Cancel presses and outside callers both go
 * through Pause and Unpause, which change the flag first, then the time scale, panel and music,
 * and raise their event last, so listeners find the new state in place.
 */
#include "ui/pause_controller.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"
#include "ui/music_controller.h"

namespace Volant {

void PauseController::OnLoaded() {
  engine().time().AddHold(*this);
}

void PauseController::OnDestroyed() {
  engine().time().RemoveHold(*this);
}

void PauseController::OnStarted() {
  _musicController = engine().FindFirst<MusicController>();
}

void PauseController::OnFrame() {
  if (!engine::InputSystem::Of(engine()).GetButtonDown("Cancel")) return;
  // A missing panel counts as hidden, so Cancel can still pause.
  engine::GameObject* panel = pausePanelObject.Get();
  bool panelShown = panel && panel->activeSelf();
  if (!_paused && !panelShown)
    Pause();
  else if (_paused && panelShown)
    Unpause();
}

void PauseController::Pause() {
  engine::Time& time = engine().time();
  // Unpause always writes scale 1, so pausing over another freeze would later end that freeze too.
  if (_paused || time.TimeScale() == 0.0f) return;
  _paused = true;
  time.SetTimeScale(0.0f);
  if (engine::GameObject* panel = pausePanelObject.Get()) panel->SetActive(true);
  if (MusicController* music = _musicController.Get()) music->Pause();
  PublishPause();
}

void PauseController::Unpause() {
  // Cleared before the scale is written, because a set flag holds time at 0.
  _paused = false;
  engine().time().SetTimeScale(1.0f);
  if (engine::GameObject* panel = pausePanelObject.Get()) panel->SetActive(false);
  if (MusicController* music = _musicController.Get()) music->UnPause();
  PublishUnPause();
}

void PauseController::PublishPause() {
  OnPauseEvent.Raise();
}
void PauseController::PublishUnPause() {
  OnUnPauseEvent.Raise();
}

void PauseController::Reflect(engine::TypeBuilder<PauseController>& t) {
  t.Field("pausePanelObject", &PauseController::pausePanelObject);
  t.ReadOnly("_paused", [](const PauseController& p) { return p._paused; });
  t.Operation("Pause", &PauseController::Pause);
  t.Operation("Unpause", &PauseController::Unpause);
  t.Operation("PublishPause", &PauseController::PublishPause);
  t.Operation("PublishUnPause", &PauseController::PublishUnPause);
}

}  // namespace Volant
