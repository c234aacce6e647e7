// MonkeySystem: random but plausible play for soak runs (`--monkey SEED`).
//
// At the end of every frame it may plan input for the next one, drawn from
// its own random source (seeded by SEED, independent of the game's):
// clicks on whatever control is interactable, the input map's axes (the
// throttle mostly open, so flights happen), its buttons and keys held for a
// while (pause and unpause through "Cancel"/"escape"), finger drags across
// the screen, device tilt, focus losses, input-mode switches and the ad
// overlay's close and click. Menus, settings, retries and revives are
// reached by those clicks, and scene loads follow from them.
//
// Every planned input is a script step: it is written to the monkey's
// script file (valid JSON after every step, so even a crashed run leaves a
// replayable file) and handed to the ScriptPlayer, which runs it at the
// start of the next frame exactly as a replay with `--script` would.
// Nothing is planned while a scene load is pending, so each scene starts
// from the same input whatever the monkey did before.
//
// With a pilot (`--monkey SEED --autopilot`) the autopilot plays the game
// and the monkey interrupts it the way life interrupts a player: pauses,
// stray and double presses on whatever control is up (also while it fades),
// focus losses, the ad overlay's controls, changes of the pilot's own
// settings (pickups ignored, revives refused, the course left so the tank
// runs dry) and spells of random input with the pilot's hands off. The
// pilot's settings are script steps ({"autopilot": {...}}) like any other
// input, so `--script FILE --autopilot` replays the run bit for bit.
// A finger never comes down or up on a control of an avoided type.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/scene_io/value.h"

namespace engine {

class Engine;
class GameObject;
class ScriptPlayer;

struct MonkeyOptions {
  std::uint64_t seed = 0;
  // Where the steps go; empty: nowhere (tests).
  std::string scriptPath;
  // Controls on objects with a component of one of these registered types
  // are never clicked (e.g. a button that quits the game).
  std::vector<std::string> avoidTypes;
  // The autopilot flies; the monkey interrupts it (see above).
  bool withPilot = false;
};

class MonkeySystem : public EngineSystem {
 public:
  MonkeySystem(Engine& engine, ScriptPlayer& player, MonkeyOptions options);
  ~MonkeySystem() override;

  void FrameEnd() override;

  std::size_t StepCount() const { return steps_; }
  const std::string& ScriptPath() const { return options_.scriptPath; }
  // False when the script file could not be written (the run goes on).
  bool ScriptOk() const { return scriptOk_; }

 private:
  struct Release {
    double at;
    std::string action;  // "button", "key", "focus", "touch"
    std::string name;
    int pointer = 0;
  };

  void Plan(double at, double dt);
  void PlanAroundPilot(double at, double dt);
  void PlanPilotSetting(double at);
  void PlanClick(double at, bool twice = false);
  bool Avoided(const GameObject& go) const;
  void PlanAxis(double at);
  void PlanHold(double at, const char* action);
  void PlanDrag(double at);
  void PlanReleases(double at);
  void Emit(double at, std::vector<Value::Member> members);

  bool Chance(double ratePerSecond, double dt);
  double Uniform(double lo, double hi);
  std::size_t Pick(std::size_t n);

  Engine& engine_;
  ScriptPlayer& player_;
  MonkeyOptions options_;
  std::mt19937_64 random_;
  std::vector<Release> releases_;
  std::vector<std::string> axes_;
  std::vector<std::string> buttons_;
  std::vector<std::string> keys_;
  bool focused_ = true;
  bool pilotSetUp_ = false;
  bool spell_ = false;  // the pilot's hands are off
  double spellEnds_ = 0;
  double courseBackAt_ = -1;  // when the pilot takes the course again
  bool dragging_ = false;
  int dragPointer_ = 0;
  int dragMovesLeft_ = 0;
  std::FILE* script_ = nullptr;
  bool scriptOk_ = true;
  std::size_t steps_ = 0;
};

}  // namespace engine
