// FlightDirector: the autopilot's hands on the stick. From what a pilot can
// see of the plane (pose, velocity, the flight model's published bank, pitch
// and throttle) and a point to fly to, it works out the values of the four
// axes a player feeds: "Roll", "Pitch", "Yaw" and "Throttle".
//
// The pilot input turns the "Roll" and "Pitch" axes into a target bank and a
// target pitch attitude (a full axis asks for maxRollAngle / maxPitchAngle
// degrees; a positive pitch is nose down), so the director commands
// attitudes: a bank proportional to the heading error towards the target, and
// a pitch that holds a climb or descent angle towards the target's height.
// Two guards override the path: keep clear of the ground (and of solid
// things ahead, which the caller measures), and hold the wings level while
// the plane is still rolling along the platform.
//
// Pure and deterministic: no engine state, so it is tested on its own.
#pragma once

#include "platform/core/vector.h"

namespace Volant::autopilot {

// What the pilot sees of the plane in this step.
struct PlaneState {
  engine::Vector3 position;
  engine::Vector3 velocity;
  engine::Vector3 forward{0, 0, 1};
  float rollAngle = 0;     // radians, positive banked right
  float pitchAngle = 0;    // radians, negative nose up
  float forwardSpeed = 0;  // m/s
  // How fast the heading swings, radians per second, positive to the right.
  float yawRate = 0;
  float maxSpeed = 40;  // the model's speed cap, m/s
  // Height above whatever lies below (the flight model's altitude).
  float altitude = 0;
  // Distance to the first solid thing along the flight path, or a large value.
  float clearanceAhead = 1e9f;
  // Distance to the first solid thing on the straight line to the target
  // (the way the director is steering onto), or a large value.
  float clearanceToTarget = 1e9f;
  bool airborne = false;
};

// The axis values to feed, each in [-1, 1].
struct StickCommand {
  float roll = 0;
  float pitch = 0;
  float yaw = 0;
  float throttle = 0;
};

struct DirectorTuning {
  float maxRollAngleDeg = 80;   // the pilot input's maxRollAngle
  float maxPitchAngleDeg = 80;  // the pilot input's maxPitchAngle
  float maxBankDeg = 55;        // steepest bank the director asks for
  float lowBankDeg = 20;        // steepest bank near the ground
  float lowAltitude = 30;       // below this the bank limit eases towards lowBankDeg
  float bankPerRadian = 2.0f;   // bank (rad) asked per radian of heading error
  float bankDamping = 1.2f;     // bank taken off per rad/s of heading swing
  float maxClimbDeg = 25;       // steepest climb or descent path
  float pathGain = 1.5f;        // extra pitch per radian of path-angle error
  float bankPitch = 0.3f;       // extra nose-up (rad) in a full bank, to hold the height
  float yawPerRadian = 1.0f;    // yaw axis per radian of heading error
  float minAltitude = 12;       // below this the director climbs whatever the target
  float rotateSpeed = 22;       // m/s on the platform before the nose comes up
  float takeOffPitchDeg = 12;   // nose-up attitude for the lift-off
  float avoidTime = 3.0f;       // seconds of flight ahead in which an obstacle makes it climb
  float emergencyTime = 1.2f;   // seconds ahead along the flight path that always make it climb
};

// Signed horizontal angle (radians) from `from` to `to`, positive when `to`
// lies to the right (clockwise seen from above); 0 when either is vertical.
float HeadingError(engine::Vector3 from, engine::Vector3 to);

// The stick for flying from `plane` towards `target`.
StickCommand Steer(const PlaneState& plane, engine::Vector3 target, const DirectorTuning& tuning = {});

// GoAround: what a pilot does after missing a gate close by. A plane that
// keeps turning for a target inside its own turning circle circles it for
// ever (and sinks in the steep bank), so once the target lies close and
// well behind the heading, the plane flies straight on, away from it, until
// it is far enough for a straight approach; then it turns back.
class GoAround {
 public:
  float closeRange = 130;  // metres: a target this close and behind is missed
  float missedDeg = 100;   // how far off the heading counts as behind
  float farEnough = 330;   // metres: turn back from here

  // The point to fly to now instead of `target` (or `target` itself).
  engine::Vector3 Adjust(const PlaneState& plane, engine::Vector3 target);
  bool Active() const { return active_; }

 private:
  bool active_ = false;
  engine::Vector3 away_;
};

}  // namespace Volant::autopilot
