/*
 * Builds the look that NovicePilot steps on from the plane's state, the course and the main
 * camera. The plane's own readings come first, so they are filled in even when no checkpoint is
 * shown or no camera exists.
 */
#include "autopilot/novice_sight.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace Volant::autopilot {

using engine::Vector3;
namespace math = engine::math;

ScreenSight LookAtScreen(engine::Engine& engine, const PlaneState& plane, const CourseProgress& course, double now) {
  ScreenSight s;
  s.time = now;
  s.leanDeg = plane.rollAngle * math::kRadToDeg;
  // pitchAngle counts nose down as positive, so it is negated.
  s.noseDeg = -plane.pitchAngle * math::kRadToDeg;
  s.altitude = plane.altitude;
  s.speed = plane.forwardSpeed;
  s.onGround = !plane.airborne;
  float horizontal = std::sqrt(plane.velocity.x * plane.velocity.x + plane.velocity.z * plane.velocity.z);
  // At 1 m/s or less across the ground the path angle stays 0.
  if (horizontal > 1.0f) s.pathDeg = std::atan2(plane.velocity.y, horizontal) * math::kRadToDeg;
  if (course.shown < 0) return s;
  engine::Camera* camera = engine::Camera::Main(engine);
  if (!camera) return s;
  s.ringShown = true;
  s.ring = course.shown;
  const engine::Transform& eye = camera->transform();
  engine::Quaternion toCamera = eye.Rotation().Inverse();
  Vector3 ring = course.checkpoint.centre;
  Vector3 r = toCamera * (ring - eye.Position());
  engine::Vector2 screen = engine::UiSystem::Of(engine).ScreenSize();
  float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
  float halfV = std::tan(camera->fieldOfView * 0.5f * math::kDegToRad);
  s.distance = (ring - plane.position).Magnitude();
  // The subtraction gives the height of the surface under the plane: at y 40 and altitude 30 it is
  // 10, so a ring at y 50 reads 40.
  s.ringAltitude = ring.y - (plane.position.y - plane.altitude);
  if (r.z > 0.1f) {
    // With a 60 degree field and 16:9, a ring 10 right and 20 ahead gives about 0.49.
    float x = r.x / (r.z * halfV * aspect);
    float y = r.y / (r.z * halfV);
    s.inView = std::fabs(x) <= 1 && std::fabs(y) <= 1;
    s.screenX = s.inView ? x : (r.x >= 0 ? 1.0f : -1.0f);
    // The plane's own level ahead, as far off as the ring.
    Vector3 flat = ring - plane.position;
    flat.y = 0;
    Vector3 level = plane.position + flat;
    Vector3 q = toCamera * (level - eye.Position());
    // Both angles are taken from the camera, so its own pitch shifts them alike and cancels out.
    if (q.z > 0.1f) s.elevationDeg = (std::atan2(r.y, r.z) - std::atan2(q.y, q.z)) * math::kRadToDeg;
  } else {
    s.screenX = r.x >= 0 ? 1.0f : -1.0f;
  }
  return s;
}

}  // namespace Volant::autopilot
