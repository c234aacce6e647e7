// LookAtScreen: what a player sees of the flight in this frame, as the
// novice profile reads it: the shown ring projected through the main camera
// onto the screen (on screen or not, and on which side), its height against
// the plane's level ahead, and the plane's visible lean, nose, height over
// the water and speed read-out.
#pragma once

#include "autopilot/course_view.h"
#include "autopilot/novice_pilot.h"

namespace engine {
class Engine;
}

namespace Volant::autopilot {

ScreenSight LookAtScreen(engine::Engine& engine, const PlaneState& plane, const CourseProgress& course, double now);

}  // namespace Volant::autopilot
