#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "autopilot/course_view.h"
#include "autopilot/flight_director.h"
#include "autopilot/menu_operator.h"
#include "autopilot/novice_hands.h"
#include "autopilot/novice_pilot.h"
#include "autopilot/novice_sight.h"
#include "autopilot/pickup_planner.h"
#include "common/game_keys.h"
#include "flight/airplane_user_control.h"
#include "flight/controls_prefs.h"
#include "game_flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/sdk/ad_simulator.h"
#include "platform/ui/button.h"

namespace Volant::autopilot {

using engine::Vector3;

namespace {

const std::vector<ControlAction> kPlay = {{"UIEventsPublisher", "PublishPlay"}, {"GameManager", "StartGame"}};
const std::vector<ControlAction> kRetry = {{"GameManager", "Retry"}, {"RestartLevelButton", "Restart"}};
const std::vector<ControlAction> kRevive = {{"RevivePermissionProvider", "RequestRevive"}};
const std::vector<ControlAction> kResume = {{"PauseController", "Unpause"}};
// Real seconds to wait for a revive (an ad runs for a few) before asking again.
constexpr double kReviveWait = 15.0;
constexpr int kRevivePresses = 3;
// A flight frozen on a menu is given up after this many times stuckSeconds of real time.
constexpr double kStuckRealFactor = 2.0;

bool Shown(const engine::Ref<engine::GameObject>& panel) {
  const engine::GameObject* go = panel.Get();
  return go && go->activeInHierarchy();
}

// Where a plane with no checkpoint to fly to heads: straight on, level.
Vector3 StraightOn(const PlaneState& s) {
  Vector3 h = s.velocity.SqrMagnitude() > 1.0f ? s.velocity : s.forward;
  h.y = 0;
  h = h.Normalized();
  if (h.SqrMagnitude() == 0) h = Vector3::Forward();
  return s.position + h * 500.0f;
}

void Print(const AutopilotOptions& o, const std::string& line) {
  if (!o.printReports) return;
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

// What the autopilot keeps about the flight under way.
struct FlightState {
  bool active = false;
  FlightReport report;
  double controlSince = -1;  // game time the player got the plane
  double lastProgress = 0;   // game time of the last checkpoint (or of the start)
  bool courseSeen = false;
  int lastShown = -1;
  int lastTotal = 0;
  bool havePosition = false;
  Vector3 lastPosition;
  double lastProgressReal = 0;  // the same on the real clock (a frozen game does not advance the other)
  bool reviveAsked = false;
  double reviveAskedAt = 0;  // real time of the last revive press
  int revivePresses = 0;     // presses since the fuel ran out
  double nextTrace = 0;
  PickupPlanner pickups;
  GoAround goAround;
  NovicePilot novice;
  double nextNoviceTrace = 0;
};

struct AutopilotSystem::State {
  explicit State(engine::Engine& e) : menu(e), view(e), hands(e) {}

  MenuOperator menu;
  CourseView view;
  NoviceHands hands;
  FlightState flight;
  bool sticksHeld = false;
  double completeSince = -1;
};

AutopilotSystem::AutopilotSystem(engine::Engine& engine, AutopilotOptions options)
    : engine_(engine), options_(options), state_(std::make_unique<State>(engine)) {
  state_->menu.SetDwell(options_.pressDwell);
}

AutopilotSystem::~AutopilotSystem() = default;

AutopilotSystem* AutopilotSystem::Find(engine::Engine& engine) {
  return engine.GetSystem<AutopilotSystem>();
}

AutopilotSystem& AutopilotSystem::Install(engine::Engine& engine, const AutopilotOptions& options) {
  if (AutopilotSystem* existing = Find(engine)) {
    existing->options_ = options;
    existing->state_->menu.SetDwell(options.pressDwell);
    return *existing;
  }
  return *engine.AddSystem(std::make_unique<AutopilotSystem>(engine, options));
}

std::string AutopilotSystem::Summary() const {
  int passed = 0;
  for (const FlightReport& f : flights_)
    if (f.outcome == FlightOutcome::Passed || f.outcome == FlightOutcome::GameComplete) ++passed;
  std::string s = "autopilot: " + std::to_string(flights_.size()) + " flight" + (flights_.size() == 1 ? "" : "s") +
                  ", " + std::to_string(passed) + " passed";
  if (gameCompleted_) s += "; game complete";
  return s;
}

void AutopilotSystem::HoldSticks(float roll, float pitch, float yaw, float throttle) {
  engine::InputSystem& input = engine::InputSystem::Of(engine_);
  input.SetAxis("Roll", roll);
  // The player's own setting applies to the pilot too: with inverted pitch
  // the stick is pushed the other way for the same climb.
  input.SetAxis("Pitch", pitch != 0 && ControlsPrefs::IsInversePitch() ? -pitch : pitch);
  input.SetAxis("Yaw", yaw);
  input.SetAxis("Throttle", throttle);
  state_->sticksHeld = roll != 0 || pitch != 0 || yaw != 0 || throttle != 0;
}

void AutopilotSystem::CentreSticks() {
  if (state_->sticksHeld) HoldSticks(0, 0, 0, 0);
}

void AutopilotSystem::StartFlight() {
  FlightState& f = state_->flight;
  // From a named fresh state: assigning a temporary here makes GCC's -O3
  // warn, wrongly, that the report's strings may be used uninitialised.
  FlightState fresh;
  f = std::move(fresh);
  f.active = true;
  f.report.flight = static_cast<int>(flights_.size()) + 1;
  // The level the Play press starts is the stored one.
  engine::PreferenceStore* prefs = engine_.prefs();
  f.report.level = prefs ? prefs->GetInt(GameKeys::PREF_KEY_LEVEL, 0) : 0;
  f.report.scene = engine_.ActiveScene().name();
}

void AutopilotSystem::FinishFlight(FlightOutcome outcome) {
  FlightState& f = state_->flight;
  FlightReport& r = f.report;
  r.outcome = outcome;
  r.fuel = state_->view.Fuel();
  state_->view.PickupCounts(r.pickups, r.totalPickups);
  r.totalCheckpoints = f.lastTotal;
  r.seconds = f.controlSince >= 0 ? engine_.time().GameTime() - f.controlSince : 0.0;
  r.Trace();
  Print(options_, r.Line());
  flights_.push_back(r);
  f.active = false;
  CentreSticks();
  state_->hands.Release();
}

void AutopilotSystem::FrameBegin() {
  State& s = *state_;
  if (!options_.active) {
    // Hands off; the time off is not a flight without progress.
    CentreSticks();
    if (s.hands.Holding()) s.hands.Release();
    s.flight.lastProgress = engine_.time().GameTime();
    s.flight.lastProgressReal = engine_.time().RealTime();
    return;
  }
  // A press begun last frame comes up first; nothing else happens meanwhile.
  if (s.menu.Update()) return;

  // A full-screen ad covers everything: close it once it can be closed.
  if (auto* ads = engine_.GetSystem<engine::AdSimulator>(); ads && ads->IsShowingFullScreen()) {
    CentreSticks();
    if (ads->Overlay().countdown.empty() && ads->PressClose())
      engine::Trace::Begin("autopilot").Str("op", "press").Str("object", "ad close").End();
    return;
  }

  GameManager* gm = s.view.Game();
  if (!gm) return;  // not a level scene (yet)
  s.view.FindPlane();
  const bool complete = Shown(gm->_gameCompletePanel);
  const bool passed = Shown(gm->_levelPass);
  const bool crashed = Shown(gm->_levelFail);

  if (s.flight.active) {
    FollowFlight(complete, passed, crashed);
    return;
  }

  CentreSticks();
  if (complete) {
    if (!gameCompleted_) {
      gameCompleted_ = true;
      s.completeSince = engine_.time().RealTime();
    }
    if (options_.quitWhenComplete) {
      // Leave the panel up for a moment, as a person would look at it.
      if (engine_.time().RealTime() - s.completeSince >= 1.0) {
        PrintSummary();
        engine_.Quit();
      }
      return;
    }
  }
  if (complete || passed || crashed) {
    if (engine::Button* retry = s.menu.FindPressable(kRetry)) s.menu.Press(*retry);
    return;
  }
  if (engine::Button* play = s.menu.FindPressable(kPlay); play && s.menu.Press(*play)) StartFlight();
}

void AutopilotSystem::FollowFlight(bool complete, bool passed, bool crashed) {
  State& s = *state_;
  FlightState& f = s.flight;
  const double now = engine_.time().GameTime();

  // Course progress: the shown checkpoint moves on (or goes) when one is taken.
  CourseProgress course = s.view.Course();
  if (course.total > 0) {
    f.lastTotal = course.total;
    if (f.courseSeen && course.shown != f.lastShown) {
      f.report.checkpoints += course.shown < 0 ? 1 : std::max(0, course.shown - f.lastShown);
      f.lastProgress = now;
      f.lastProgressReal = engine_.time().RealTime();
    }
    f.courseSeen = true;
    f.lastShown = course.shown;
  }

  if (complete || passed || crashed) {
    FinishFlight(complete ? FlightOutcome::GameComplete : passed ? FlightOutcome::Passed : FlightOutcome::Crashed);
    return;
  }
  const double real = engine_.time().RealTime();
  if (f.controlSince >= 0 && (now - f.lastProgress > options_.stuckSeconds ||
                              real - f.lastProgressReal > kStuckRealFactor * options_.stuckSeconds)) {
    engine::Log::Warning("VOLANT Autopilot: no checkpoint taken for " +
                         std::to_string(static_cast<int>(options_.stuckSeconds)) + " s; giving the flight up");
    FinishFlight(FlightOutcome::Stuck);
    if (options_.quitWhenComplete) {
      engine_.Quit();
    } else {
      // Playing on (a demo, a soak): the same level, followed afresh.
      StartFlight();
    }
    return;
  }
  // The pause panel (the game paused itself, say on a focus loss): resume.
  if (engine::Button* resume = s.menu.FindPressable(kResume)) {
    CentreSticks();
    s.menu.Press(*resume);
    return;
  }
  if (engine::Button* revive = s.menu.FindPressable(kRevive)) {
    // The fail menu: the fuel ran out and the game stands still. Ask for a
    // revive; when none comes (an ad that failed or was not filled), ask
    // again a little later, and after a few tries take the retry control.
    CentreSticks();
    bool waiting = f.reviveAsked && real - f.reviveAskedAt < kReviveWait;
    if (!options_.revive || (!waiting && f.revivePresses >= kRevivePresses)) {
      if (engine::Button* retry = s.menu.FindPressable(kRetry); retry && s.menu.Press(*retry))
        FinishFlight(FlightOutcome::FuelOut);
    } else if (!waiting && s.menu.Press(*revive)) {
      f.reviveAsked = true;
      f.reviveAskedAt = real;
      ++f.revivePresses;
    }
    return;
  }
  if (f.reviveAsked) {
    // The fail menu has gone: the revive was granted.
    f.reviveAsked = false;
    f.revivePresses = 0;
    ++f.report.revives;
    f.lastProgress = now;
    f.lastProgressReal = real;
    engine::Trace::Begin("autopilot").Str("op", "revived").End();
  }
  if (s.view.PlayerHasControl()) {
    if (f.controlSince < 0) {
      f.controlSince = now;
      f.lastProgress = now;
      f.lastProgressReal = real;
    }
    Fly(course);
  }
}

void AutopilotSystem::Fly(const CourseProgress& course) {
  State& s = *state_;
  FlightState& f = s.flight;
  PlaneState plane = s.view.ReadPlane();
  // A jump of the plane that no flight explains is a reset to its start pose.
  if (f.havePosition) {
    float moved = (plane.position - f.lastPosition).Magnitude();
    float step = std::max(engine_.time().UnscaledDeltaTime(), 1.0f / 30.0f);
    if (moved > 20.0f + 2.0f * std::max(plane.velocity.Magnitude(), plane.maxSpeed) * step) {
      ++f.report.boundsResets;
      engine::Trace::Begin("autopilot").Str("op", "reset").Num("distance", moved).End();
    }
  }
  f.lastPosition = plane.position;
  f.havePosition = true;
  if (options_.novice) {
    FlyAsNovice(course, plane);
    return;
  }

  Vector3 target = course.shown >= 0 && options_.followCourse ? course.checkpoint.centre : StraightOn(plane);
  if (!options_.followCourse) {
    f.lastProgress = engine_.time().GameTime();
    f.lastProgressReal = engine_.time().RealTime();
  }
  // The course is the way through a level; a pickup that would end the
  // level by the pickup count instead is left where it floats.
  if (options_.collectPickups && options_.followCourse && course.shown >= 0 && !s.view.NextPickupEndsLevel()) {
    floating_.clear();
    s.view.Pickups(floating_);
    if (const FlyThrough* p = f.pickups.Choose(plane, target, floating_)) target = p->centre;
  }
  target = f.goAround.Adjust(plane, target);
  plane.clearanceToTarget = s.view.Clearance(plane.position, target);
  DirectorTuning tuning;
  if (auto* pilot = s.view.Plane()->GetComponent<AirplaneUserControl>()) {
    tuning.maxRollAngleDeg = pilot->maxRollAngle;
    tuning.maxPitchAngleDeg = pilot->maxPitchAngle;
  }
  StickCommand cmd = Steer(plane, target, tuning);
  HoldSticks(cmd.roll, cmd.pitch, cmd.yaw, cmd.throttle);
  // Once a second of game time, where the plane is and where it heads: a
  // flight can be followed (and a bad one understood) from the trace alone.
  double now = engine_.time().GameTime();
  if (engine::Trace::Enabled() && now >= f.nextTrace) {
    f.nextTrace = now + 1.0;
    auto vec = [](Vector3 p) {
      std::string text = "[";
      engine::Trace::AppendNumber(text, p.x);
      text += ",";
      engine::Trace::AppendNumber(text, p.y);
      text += ",";
      engine::Trace::AppendNumber(text, p.z);
      return text + "]";
    };
    engine::Trace::Begin("autopilot")
        .Str("op", "fly")
        .Raw("position", vec(plane.position))
        .Raw("target", vec(target))
        .Num("speed", plane.velocity.Magnitude())
        .Int("checkpoint", course.shown)
        .End();
  }
}

void AutopilotSystem::FlyAsNovice(const CourseProgress& course, const PlaneState& plane) {
  FlightState& f = state_->flight;
  double now = engine_.time().GameTime();
  ScreenSight sight = LookAtScreen(engine_, plane, course, now);
  NoviceHold hold = f.novice.Step(sight);
  state_->hands.Apply(hold);
  if (engine::Trace::Enabled() && now >= f.nextNoviceTrace) {
    f.nextNoviceTrace = now + 1.0;
    engine::Trace::Begin("autopilot")
        .Str("op", "novice")
        .Int("checkpoint", course.shown)
        .Num("x", plane.position.x)
        .Num("y", plane.position.y)
        .Num("z", plane.position.z)
        .Bool("inView", sight.inView)
        .Num("screenX", sight.screenX)
        .Num("lean", sight.leanDeg)
        .Num("wantedLean", f.novice.WantedLeanDeg())
        .Num("altitude", sight.altitude)
        .Int("roll", hold.roll)
        .Int("pitch", hold.pitch)
        .End();
  }
}

void AutopilotSystem::PrintSummary() {
  if (summaryPrinted_) return;
  summaryPrinted_ = true;
  engine::Trace::Begin("autopilot")
      .Str("op", "summary")
      .Int("flights", static_cast<std::int64_t>(flights_.size()))
      .Bool("gameComplete", gameCompleted_)
      .End();
  Print(options_, Summary());
}

void AutopilotSystem::FinishRun() {
  if (state_->flight.active) FinishFlight(FlightOutcome::Unfinished);
  PrintSummary();
}

void AutopilotSystem::SceneUnloading(engine::Scene& scene) {
  if (&scene != &engine_.ActiveScene()) return;
  if (state_->flight.active) FinishFlight(FlightOutcome::SceneChanged);
  state_->view.Forget();
  state_->menu.Forget();
}

}  // namespace Volant::autopilot
