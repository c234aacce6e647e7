/*
 * Picks a pickup to fly through on the way to a checkpoint, and remembers it between calls. Choose
 * first tries to keep its earlier choice; if that was collected or missed, it scans the floating
 * pickups again in the same call, leaving out those in givenUp_.
 */
#include "autopilot/pickup_planner.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace Volant::autopilot {

using engine::Vector3;

bool PickupPlanner::GivenUp(const engine::GameObject* go) const {
  for (const auto& g : givenUp_)
    if (g.Get() == go) return true;
  return false;
}

const FlyThrough* PickupPlanner::Choose(const PlaneState& plane, Vector3 checkpoint,
                                        const std::vector<FlyThrough>& floating) {
  const Vector3 heading = plane.velocity.SqrMagnitude() > 1.0f ? plane.velocity : plane.forward;
  const float giveUp = rules_.giveUpDeg * engine::math::kDegToRad;

  // Keep the one chosen while it is still floating and still ahead.
  if (const engine::GameObject* kept = chosen_.Get()) {
    for (const FlyThrough& p : floating) {
      if (p.object.Get() != kept) continue;
      Vector3 to = p.centre - plane.position;
      if (Dot(to, heading) > 0 && std::fabs(HeadingError(heading, to)) < giveUp) return &p;
      break;
    }
    // Collected (no longer floating) or missed: missed ones are not chased again.
    bool stillFloating = false;
    for (const FlyThrough& p : floating) stillFloating |= p.object.Get() == kept;
    if (stillFloating) givenUp_.push_back(chosen_);
    chosen_ = {};
  }

  Vector3 line = checkpoint - plane.position;
  float length = line.Magnitude();
  // Too close to the checkpoint to give a direction to divide out.
  if (length < 1.0f) return nullptr;
  Vector3 dir = line / length;
  const float maxTurn = rules_.maxTurnDeg * engine::math::kDegToRad;
  const FlyThrough* best = nullptr;
  float bestAlong = 0;
  for (const FlyThrough& p : floating) {
    if (GivenUp(p.object.Get())) continue;
    Vector3 to = p.centre - plane.position;
    float along = Dot(to, dir);
    if (along < rules_.leadIn || along > length) continue;
    if ((to - dir * along).Magnitude() > rules_.maxOffset) continue;
    if (std::fabs(HeadingError(heading, to)) > maxTurn) continue;
    Vector3 after = checkpoint - p.centre;
    // Heading straight for a checkpoint 400 m away, a pickup 200 m along and 50 m aside needs a
    // turn of about 28 degrees and passes. At 60 m aside the turn is about 33 degrees and it is
    // refused, though within maxOffset.
    if (after.Magnitude() < rules_.roomAfter || engine::Angle(to, after) > rules_.maxTurnAfterDeg) continue;
    if (!best || along < bestAlong) {
      best = &p;
      bestAlong = along;
    }
  }
  // The object is remembered, not the pointer, because `floating` may be rebuilt between calls.
  // The returned pointer points into that vector and lasts only as long as its elements stay put.
  if (best) chosen_ = best->object;
  return best;
}

}  // namespace Volant::autopilot
