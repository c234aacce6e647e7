/*
 * Translates SDL events into calls on InputDevices and owns the open game controllers. Handle is
 * the entry point: keyboard, mouse, touch and sensor events are converted and passed on at once,
 * while controller arrivals and removals go through Open and Close, which keep controllers_ in
 * step with what SDL has open. Pads feed the devices by axis and button name, without a pad id.
 */
#include "platform/window/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/input_devices.h"
#include "platform/window/key_names.h"

namespace engine {
namespace {

// Sticks map to -1..1 and triggers to 0..1. The clamp matters at the low end: a raw -32768 divides
// to about -1.00003 and becomes -1.
float AxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
  float v = static_cast<float>(raw) / 32767.0f;
  bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  return std::clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
}

// The library reports the reaction to gravity (a device at rest reads +g
// upwards) in m/s²; the engine reads acceleration in g with gravity's sign.
Vector3 Acceleration(const float* data) {
  // A pad at rest with its y axis upwards reads about (0, 9.81, 0), which becomes (0, -1, 0).
  constexpr float g = SDL_STANDARD_GRAVITY;
  return {-data[0] / g, -data[1] / g, -data[2] / g};
}

}  // namespace

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() {
  // The map holds void* so that the header needs no SDL type; the cast restores what Open stored.
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void SdlInput::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
    return;
  }
  // The device index is only good for opening; the instance id stays with the pad while it is
  // connected, so it is the map's key.
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens of the same pad, so this close gives back the extra one and the stored handle
  // stays valid.
  if (controllers_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  controllers_[id] = pad;
  // SDL sends a pad's sensor updates only once the sensor is enabled.
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL))
    SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::Close(int instanceId, InputDevices& devices) {
  auto it = controllers_.find(instanceId);
  if (it == controllers_.end()) return;
  auto* pad = static_cast<SDL_GameController*>(it->second);
  // Asked before the close, after which `pad` must not be used.
  bool hadSensor = SDL_GameControllerIsSensorEnabled(pad, SDL_SENSOR_ACCEL);
  SDL_GameControllerClose(pad);
  controllers_.erase(it);
  Log::Info("game controller disconnected");
  // A pulled controller must not leave a stick held or a button down.
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
    if (const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)))
      devices.SetGamepadAxis(n, 0.0f);
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
      devices.SetGamepadButton(n, false);
  // Only a pad that was feeding acceleration clears it, so a phone's own reading survives the
  // removal of a pad without a sensor.
  if (hadSensor) devices.SetAcceleration({});
}

bool SdlInput::Handle(const SDL_Event& e, InputDevices& devices, float pixelRatio, int drawableWidth,
                      int drawableHeight) {
  // Scales window coordinates to drawable pixels and flips y. With a ratio of 2 and a height of
  // 1600, (100, 50) becomes (200, 1500).
  auto toPixels = [&](int x, int y) {
    return Vector2{static_cast<float>(x) * pixelRatio,
                   static_cast<float>(drawableHeight) - static_cast<float>(y) * pixelRatio};
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is consumed here, so a held key reaches the devices as one down.
      if (e.key.repeat) return true;
      std::string name = GameKeyName(SDL_GetKeyName(e.key.keysym.sym));
      if (!name.empty()) devices.SetKey(name, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // fingers arrive as touches
      devices.SetMousePosition(toPixels(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      // The position is set before the button, so the press is seen where it happened. Other
      // buttons, mapped to -1, still move the pointer.
      devices.SetMousePosition(toPixels(e.button.x, e.button.y));
      if (button >= 0) devices.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int finger = static_cast<int>(e.tfinger.fingerId);
      // Finger coordinates run from 0 to 1 from the top left, so they scale by the drawable size
      // without `pixelRatio`: (0.25, 0.25) on 800x600 gives (200, 450).
      Vector2 p{e.tfinger.x * static_cast<float>(drawableWidth),
                (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight)};
      if (e.type == SDL_FINGERDOWN)
        devices.TouchDown(finger, p);
      else if (e.type == SDL_FINGERMOTION)
        devices.TouchMove(finger, p);
      else
        devices.TouchUp(finger, p);
      return true;
    }
    // `which` means two things here: a device index when a pad is added, an instance id when it is
    // removed.
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which, devices);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
      // SDL returns null for an axis it has no name for, and such an event is consumed without
      // effect.
      if (const char* n = SDL_GameControllerGetStringForAxis(axis))
        devices.SetGamepadAxis(n, AxisValue(axis, e.caxis.value));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        devices.SetGamepadButton(n, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) devices.SetAcceleration(Acceleration(e.csensor.data));
      return true;
    case SDL_SENSORUPDATE: {
      // A phone's own accelerometer.
      SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
      // The lookup gives null for a sensor that is not open; other sensor types are ignored.
      if (s && SDL_SensorGetType(s) == SDL_SENSOR_ACCEL) devices.SetAcceleration(Acceleration(e.sensor.data));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
