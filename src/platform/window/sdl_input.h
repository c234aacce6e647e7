// SdlInput: turns the window library's input events into the engine's
// device state (keyboard, mouse, touches, game controllers and their
// accelerometers). Internal to the window system; the event type is only
// declared here, never defined, so no third-party header leaks out.
#pragma once

#include <map>

union SDL_Event;

namespace engine {

class InputDevices;

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Feeds one event; false when it was not an input event. Positions are
  // converted to drawable pixels (× `pixelRatio`), y up from the bottom of
  // a drawable `drawableHeight` pixels tall.
  bool Handle(const SDL_Event& event, InputDevices& devices, float pixelRatio, int drawableWidth, int drawableHeight);
  int OpenControllers() const { return static_cast<int>(controllers_.size()); }

 private:
  void Open(int deviceIndex);
  void Close(int instanceId, InputDevices& devices);

  std::map<int, void*> controllers_;  // by joystick instance id
};

}  // namespace engine
