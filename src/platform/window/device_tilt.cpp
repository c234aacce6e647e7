#include "platform/window/device_tilt.h"

#include <cmath>

namespace engine {

Vector3 GravityFromOrientation(double betaDegrees, double gammaDegrees, int screenAngleDegrees) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  double b = betaDegrees * kRad, g = gammaDegrees * kRad;
  // Earth's down, (0, 0, -1), seen from the device turned by beta about x
  // and then gamma about y.
  double x = std::cos(b) * std::sin(g), y = -std::sin(b), z = -std::cos(b) * std::cos(g);
  // From the device's axes to the screen's: turned back by the screen angle.
  double a = static_cast<double>(((screenAngleDegrees % 360) + 360) % 360) * kRad;
  double sx = x * std::cos(a) - y * std::sin(a);
  double sy = x * std::sin(a) + y * std::cos(a);
  return {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(z)};
}

}  // namespace engine
