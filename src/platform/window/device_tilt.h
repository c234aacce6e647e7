// DeviceTilt: a browser's device orientation turned into the acceleration the
// input system expects (InputDevices::Acceleration: gravity in g, x right,
// y up the screen, z out of it, a phone held upright reads (0, -1, 0)).
//
// `betaDegrees` is the tilt about the device's x axis (front to back, -180
// to 180), `gammaDegrees` about its y axis (left to right, -90 to 90), as the
// page's orientation events give them; `screenAngleDegrees` is the screen's
// rotation from the device's natural orientation (screen.orientation.angle:
// 90 when the device is turned counter-clockwise into landscape), so the
// axes follow the picture on the screen, not the device's body.
#pragma once

#include "platform/core/vector.h"

namespace engine {

Vector3 GravityFromOrientation(double betaDegrees, double gammaDegrees, int screenAngleDegrees);

}  // namespace engine
