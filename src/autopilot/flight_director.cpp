#include "autopilot/flight_director.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace Volant::autopilot {

using engine::Vector3;
namespace math = engine::math;

float HeadingError(Vector3 from, Vector3 to) {
  if (from.x * from.x + from.z * from.z < 1e-8f || to.x * to.x + to.z * to.z < 1e-8f) return 0.0f;
  float a = std::atan2(from.x, from.z);
  float b = std::atan2(to.x, to.z);
  float e = b - a;
  while (e > math::kPi) e -= 2 * math::kPi;
  while (e < -math::kPi) e += 2 * math::kPi;
  return e;
}

namespace {

float PathAngle(Vector3 v) {
  float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
  if (horizontal < 1e-4f && std::fabs(v.y) < 1e-4f) return 0.0f;
  return std::atan2(v.y, horizontal);
}

}  // namespace

StickCommand Steer(const PlaneState& plane, Vector3 target, const DirectorTuning& tuning) {
  StickCommand cmd;
  cmd.throttle = 1.0f;
  const float toRollAxis = 1.0f / (tuning.maxRollAngleDeg * math::kDegToRad);
  const float toPitchAxis = 1.0f / (tuning.maxPitchAngleDeg * math::kDegToRad);

  if (!plane.airborne) {
    // Rolling along the platform: wings level, straight on, nose up once
    // there is speed enough to fly.
    float pitchUp = plane.forwardSpeed >= tuning.rotateSpeed ? tuning.takeOffPitchDeg * math::kDegToRad : 0.0f;
    cmd.pitch = math::Clamp(-pitchUp * toPitchAxis, -1.0f, 1.0f);
    return cmd;
  }

  // The direction of flight: the velocity once there is some, else the nose.
  Vector3 heading = plane.velocity.SqrMagnitude() > 1.0f ? plane.velocity : plane.forward;
  Vector3 toTarget = target - plane.position;

  float error = HeadingError(heading, toTarget);
  // Near the ground a steep bank would sink the plane into it.
  float low = math::Clamp01(plane.altitude / tuning.lowAltitude);
  float maxBank = (tuning.lowBankDeg + (tuning.maxBankDeg - tuning.lowBankDeg) * low) * math::kDegToRad;
  float bank = math::Clamp(error * tuning.bankPerRadian - plane.yawRate * tuning.bankDamping, -maxBank, maxBank);
  cmd.roll = math::Clamp(bank * toRollAxis, -1.0f, 1.0f);
  cmd.yaw = math::Clamp(error * tuning.yawPerRadian, -1.0f, 1.0f);

  float maxClimb = tuning.maxClimbDeg * math::kDegToRad;
  float wantPath = math::Clamp(PathAngle(toTarget), -maxClimb, maxClimb);
  // Ground and obstacles first: climb out whatever the target says.
  if (plane.altitude < tuning.minAltitude)
    wantPath = std::max(wantPath, maxClimb * (1.0f - plane.altitude / tuning.minAltitude));
  // Something solid on the way to the target, within a few seconds: over it.
  // Along the present flight path only what is very close counts, since the
  // director is turning off that path anyway.
  float speed = std::max(plane.velocity.Magnitude(), 1.0f);
  float distance = toTarget.Magnitude();
  if (plane.clearanceToTarget < std::min(distance, speed * tuning.avoidTime)) wantPath = maxClimb;
  if (plane.clearanceAhead < std::min(distance, speed * tuning.emergencyTime)) wantPath = maxClimb;
  float path = PathAngle(plane.velocity);
  // A pitch attitude (nose up positive here) that leads the path angle
  // towards the wanted one; in a bank the lift tilts, so ask for more.
  float attitude = wantPath + tuning.pathGain * (wantPath - path);
  attitude += std::fabs(std::sin(plane.rollAngle)) * tuning.bankPitch;
  attitude = math::Clamp(attitude, -maxClimb * 1.5f, maxClimb * 1.5f);
  cmd.pitch = math::Clamp(-attitude * toPitchAxis, -1.0f, 1.0f);
  return cmd;
}

Vector3 GoAround::Adjust(const PlaneState& plane, Vector3 target) {
  Vector3 flat = target - plane.position;
  flat.y = 0;
  float range = flat.Magnitude();
  Vector3 heading = plane.velocity.SqrMagnitude() > 1.0f ? plane.velocity : plane.forward;
  if (!active_ && range < closeRange && std::fabs(HeadingError(heading, flat)) > missedDeg * math::kDegToRad) {
    active_ = true;
    Vector3 ahead{heading.x, 0, heading.z};
    away_ = plane.position + ahead.Normalized() * (farEnough * 1.5f);
    away_.y = target.y;
  }
  if (active_ && range >= farEnough) active_ = false;
  return active_ ? away_ : target;
}

}  // namespace Volant::autopilot
