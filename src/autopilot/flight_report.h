// FlightReport: what one flight of the autopilot came to, from the press of
// Play to the panel that ended it. One line per flight goes to standard
// output and one "autopilot" line to the trace, so a demo run can be read by
// a person and checked by a test alike.
#pragma once

#include <string>

namespace Volant::autopilot {

enum class FlightOutcome {
  Unfinished,    // the run ended during the flight
  Passed,        // the level-passed panel
  GameComplete,  // the game-complete panel after the last level
  Crashed,       // the level-failed panel
  FuelOut,       // the fail menu after the fuel ran out, and no revive taken
  SceneChanged,  // another scene was loaded with the flight unfinished
  Stuck,         // no progress for too long; the autopilot gave up
};

const char* ToString(FlightOutcome outcome);

struct FlightReport {
  int flight = 0;  // 1-based number of the flight in this run
  int level = -1;  // the level index played
  std::string scene;
  int checkpoints = 0;
  int totalCheckpoints = 0;
  int pickups = 0;
  int totalPickups = 0;
  float fuel = -1;     // fraction of a tank at the end; negative when the scene has no fuel
  double seconds = 0;  // scaled game time from take-off control to the end
  int revives = 0;
  int boundsResets = 0;
  FlightOutcome outcome = FlightOutcome::Unfinished;

  // "autopilot: flight 1, level 0 (Level1): passed, checkpoints 8/8, pickups 3/5, fuel 0.62, 71.4 s"
  std::string Line() const;
  // Writes the "autopilot" trace line with op "flight".
  void Trace() const;
};

}  // namespace Volant::autopilot
