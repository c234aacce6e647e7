// The script actions of the input layer. Each feeds device or virtual-input
// state exactly as a backend or an on-screen control would, and the state
// holds until a later step changes it:
//   {"axis": "Roll", "value": 0.5}                  a virtual axis
//   {"button": "Brakes", "held": true}              a virtual button
//   {"key": "escape", "held": true}                 a keyboard key
//   {"accel": [x, y, z]}                            the device acceleration (g)
//   {"touch": {"id": 0, "phase": "down", "pos": [x, y]}}   down | move | up
//   {"mouse": {"pos": [x, y]}} | {"mouse": {"motion": [dx, dy]}}
//       | {"mouse": {"button": 0, "held": true}}
//   {"inputMode": "desktop"}                        mobile | desktop
#pragma once

namespace engine {
void RegisterInputScriptActions();
}  // namespace engine
