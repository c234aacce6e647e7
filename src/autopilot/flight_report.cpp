/*
 * Renders one finished flight record in two forms: Line builds a sentence for people and Trace
 * writes the same fields as a structured trace entry. Both take the outcome's wording from
 * ToString, so changing a string there changes both outputs.
 */
#include "autopilot/flight_report.h"

#include <cstdio>

#include "platform/core/trace.h"

namespace Volant::autopilot {

const char* ToString(FlightOutcome outcome) {
  switch (outcome) {
    case FlightOutcome::Unfinished:
      return "unfinished";
    case FlightOutcome::Passed:
      return "passed";
    case FlightOutcome::GameComplete:
      return "game complete";
    case FlightOutcome::Crashed:
      return "crashed";
    case FlightOutcome::FuelOut:
      return "out of fuel";
    case FlightOutcome::SceneChanged:
      return "scene changed";
    case FlightOutcome::Stuck:
      return "stuck";
  }
  // Reached only by a value outside the enumeration; an enumerator added without a case would also
  // end up here.
  return "?";
}

std::string FlightReport::Line() const {
  char fuelText[32] = "no fuel gauge";
  if (fuel >= 0) std::snprintf(fuelText, sizeof fuelText, "fuel %.2f", static_cast<double>(fuel));
  char buf[320];
  // snprintf cuts the text at the buffer size, so a very long scene name shortens the line instead
  // of overrunning it. The parts added below go onto the string and are not cut.
  std::snprintf(
      buf, sizeof buf, "autopilot: flight %d, level %d (%s): %s, checkpoints %d/%d, pickups %d/%d, %s, %.1f s", flight,
      level, scene.c_str(), ToString(outcome), checkpoints, totalCheckpoints, pickups, totalPickups, fuelText, seconds);
  std::string line = buf;
  if (revives > 0) line += ", revived " + std::to_string(revives) + "x";
  if (boundsResets > 0) line += ", bounds resets " + std::to_string(boundsResets);
  return line;
}

// Unlike Line, this writes the zero counts and a negative fuel value as they are.
void FlightReport::Trace() const {
  engine::Trace::Begin("autopilot")
      .Str("op", "flight")
      .Int("flight", flight)
      .Int("level", level)
      .Str("scene", scene)
      .Str("outcome", ToString(outcome))
      .Int("checkpoints", checkpoints)
      .Int("totalCheckpoints", totalCheckpoints)
      .Int("pickups", pickups)
      .Int("totalPickups", totalPickups)
      .Num("fuel", fuel)
      .Num("seconds", seconds)
      .Int("revives", revives)
      .Int("boundsResets", boundsResets)
      .End();
}

}  // namespace Volant::autopilot
