// PreferenceSaver: the engine system that keeps the preference store on
// disk in step with play, so a process killed at any moment (a phone closing
// the app in the background) loses nothing it had shown as done.
//
// - At the end of every frame in which the store changed (Dirty), it saves.
//   A passed level, a settings change or a mended store reaches the disk in
//   the frame it happened.
// - When the app loses focus (also the start of a pause on a phone), it
//   saves whether or not the store changed, at the end of that frame.
// Saving twice in one frame is harmless (same content); a failed save is
// logged by the store and tried again at the next change or focus loss.
#pragma once

#include "platform/core/engine_system.h"

namespace engine {

class Engine;

class PreferenceSaver : public EngineSystem {
 public:
  explicit PreferenceSaver(Engine& engine) : engine_(engine) {}
  // Adds the saver to the engine once; returns the one already there.
  static PreferenceSaver& Install(Engine& engine);

  void FrameEnd() override;
  int Saves() const { return saves_; }

 private:
  Engine& engine_;
  bool hadFocus_ = true;
  int saves_ = 0;
};

}  // namespace engine
