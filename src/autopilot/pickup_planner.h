// PickupPlanner: which pickup, if any, the autopilot detours through on its
// way to the shown checkpoint.
//
// A pickup is worth the detour when it lies ahead on the way (past a short
// lead-in, before the checkpoint), within `maxOffset` metres of the straight
// line to the checkpoint, no more than `maxTurnDeg` off the current heading,
// and leaves room after it to line up with the checkpoint (at least
// `roomAfter` metres, and a turn there of no more than `maxTurnAfterDeg`):
// close enough to the line that a player would go for it without missing
// the checkpoint for it. The
// nearest such pickup along the line is chosen and kept until it is
// collected or falls behind or too far aside; one given up is never chosen
// again, so the plane does not circle after a pickup it missed.
#pragma once

#include <cstdint>
#include <vector>

#include "autopilot/course_view.h"
#include "autopilot/flight_director.h"

namespace Volant::autopilot {

struct PickupRules {
  float leadIn = 40;           // metres ahead before a pickup can be turned to
  float maxOffset = 70;        // metres off the line to the checkpoint
  float maxTurnDeg = 50;       // off the heading when choosing
  float giveUpDeg = 100;       // off the heading when keeping
  float roomAfter = 120;       // metres from the pickup on to the checkpoint
  float maxTurnAfterDeg = 30;  // turn at the pickup towards the checkpoint
};

class PickupPlanner {
 public:
  PickupPlanner() = default;
  explicit PickupPlanner(PickupRules rules) : rules_(rules) {}

  // The pickup among `floating` (those not yet collected) to fly through
  // now, or nullptr to fly straight to `checkpoint`.
  const FlyThrough* Choose(const PlaneState& plane, engine::Vector3 checkpoint,
                           const std::vector<FlyThrough>& floating);

 private:
  bool GivenUp(const engine::GameObject* go) const;

  PickupRules rules_;
  engine::Ref<engine::GameObject> chosen_;
  std::vector<engine::Ref<engine::GameObject>> givenUp_;
};

}  // namespace Volant::autopilot
