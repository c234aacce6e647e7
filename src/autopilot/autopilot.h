// Autopilot: an engine system that plays the game the way a player does.
//
// Each frame (at the start, before physics) it looks at the level scene as
// a player would and acts only through what a player has:
//  - on the menus it presses the controls (Play; on the end panels the
//    retry control; on the fail menu the revive control) with pointer
//    events through the UI system (see MenuOperator);
//  - in flight it feeds the virtual-input axes "Roll", "Pitch", "Yaw" and
//    "Throttle" (see FlightDirector), steering for the checkpoint that is
//    shown and for the pickups that lie near the way there.
// It never moves the plane, sets a velocity or calls a game operation.
//
// Every flight ends in a FlightReport: one line on standard output and one
// "autopilot" trace line (op "flight"). Presses are traced with op "press",
// resets of the plane to its start pose with op "reset", a granted revive
// with op "revived", and once a second of flight the plane's position and
// target with op "fly". When the game is
// complete (the game-complete panel) a headless run quits; a windowed demo
// plays on from the first level. On the fail menu it asks for a revive (and
// again when none came, then retries); a pause panel it resumes. A flight
// that makes no progress for `stuckSeconds` of game time (or twice that of
// real time, for a game frozen on a menu) is given up (outcome "stuck"), and
// a headless run then quits rather than fly on for ever.
#pragma once

#include <memory>
#include <vector>

#include "autopilot/course_view.h"
#include "autopilot/flight_report.h"
#include "platform/core/engine_system.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Volant::autopilot {

struct CourseProgress;
struct PlaneState;

struct AutopilotOptions {
  // Steer through pickups that lie near the line to the shown checkpoint.
  bool collectPickups = true;
  // On the fail menu after the fuel ran out, ask for a revive (else retry).
  bool revive = true;
  // Quit the engine once the game-complete panel has been shown.
  bool quitWhenComplete = true;
  // Give up a flight after this much game time without a checkpoint taken.
  double stuckSeconds = 150.0;
  // Real seconds a control must be shown before it is pressed.
  double pressDwell = 0.5;
  // Write each flight's line to standard output.
  bool printReports = true;
  // Off: the pilot keeps its hands off (menus and sticks) until it is on
  // again; what it followed of the flight goes on from there.
  bool active = true;
  // Off: the pilot flies straight on instead of along the course (and
  // takes no pickups), so the tank runs dry; the flight is not given up.
  bool followCourse = true;
  // Fly as a newcomer: only what the screen shows, late, in digital taps on
  // the keys (desktop input) or the touch stick and lever (mobile input).
  bool novice = false;
};

class AutopilotSystem final : public engine::EngineSystem {
 public:
  AutopilotSystem(engine::Engine& engine, AutopilotOptions options);
  ~AutopilotSystem() override;

  // The engine's autopilot, nullptr when none is installed.
  static AutopilotSystem* Find(engine::Engine& engine);
  // Adds the autopilot to the engine (or returns the one there, with its
  // options replaced).
  static AutopilotSystem& Install(engine::Engine& engine, const AutopilotOptions& options = {});

  AutopilotOptions& Options() { return options_; }
  // Finished flights, in order; the current one is not among them.
  const std::vector<FlightReport>& Flights() const { return flights_; }
  bool GameCompleted() const { return gameCompleted_; }
  // "autopilot: 6 flights: 6 passed; game complete".
  std::string Summary() const;

  // The run is over: a flight still under way is reported as unfinished,
  // then the summary line is printed (unless the completed game printed it).
  void FinishRun();

  void FrameBegin() override;
  void SceneUnloading(engine::Scene& scene) override;

 private:
  struct State;
  void FollowFlight(bool complete, bool passed, bool crashed);
  void Fly(const CourseProgress& course);
  void FlyAsNovice(const CourseProgress& course, const PlaneState& plane);
  void StartFlight();
  void FinishFlight(FlightOutcome outcome);
  void HoldSticks(float roll, float pitch, float yaw, float throttle);
  void CentreSticks();
  void PrintSummary();

  engine::Engine& engine_;
  AutopilotOptions options_;
  std::vector<FlightReport> flights_;
  // The floating pickups of this frame's choice, kept to reuse its storage.
  std::vector<FlyThrough> floating_;
  bool gameCompleted_ = false;
  bool summaryPrinted_ = false;
  std::unique_ptr<State> state_;
};

}  // namespace Volant::autopilot
