/*
 * Animates a plane model from a key table. Each frame takes one time step and runs the propeller
 * with the forward flight, then the table, then the smoke switch. A table row joins a key to a
 * turn of the whole plane and to surface rules for its held and released states, and one lambda
 * evaluates the rules. Surface positions are not stored here: each rule reads the angle back from
 * the scene object, so rules that run later see what earlier ones did.
 */
#include "flight/edge_plane_control.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"

namespace {

using Surface = engine::Ref<engine::GameObject> EdgePlaneControl::*;

// LocalAngle uses these values as vector indices, so X, Y and Z must stay 0, 1 and 2.
enum Axis { X, Y, Z };

// "Turn while the first surface's angle is ≤ atMost or ≥ atLeast".
struct SurfaceRule {
  // Its angle alone decides whether the rule fires. A null pointer marks an empty rule such as
  // kNone, whose other members are then not looked at.
  Surface first;
  Surface second;  // nullptr: the rule moves one surface
  float rate;      // degrees per second
  Axis axis;
  // Neutral lies at the 0/360 seam, so the two limits describe one band across it: 40 and 325
  // cover 325 up to 360 and on to 40. A surface turns while inside the band and stops once it has
  // left it at the far end.
  float atMost;
  float atLeast;
};

struct KeyRow {
  const char* key;
  Axis planeAxis;
  float planeRate;  // degrees per second while held
  Surface logged;   // surface whose angle is logged while held
  Axis loggedAxis;
  // Example for "up" with steps of 2 degrees: WingBR goes from 0 to 358 and on down to 326, then
  // 324, where it is below 325 and stops.
  SurfaceRule held[2];
  // The return band must reach past the held stop, or a surface that overshot would not come back:
  // 324 is still at or above 322. With both keys of a pair up, their rules balance: at 330 only
  // the raising one fires, at 20 only the lowering one, and at 0 both fire and cancel.
  SurfaceRule released[2];
  bool logDownWhenReleased;
};

constexpr float R = EdgePlaneControl::SURFACE_SPEED;
constexpr float P = EdgePlaneControl::PLANE_TURN_SPEED;
constexpr SurfaceRule kNone{nullptr, nullptr, 0, X, 0, 0};

// The order of the rows is the order in which the keys are handled.
// clang-format off
constexpr KeyRow kKeys[] = {
    {"up", X, +P, &EdgePlaneControl::WingBR, X,
     {{&EdgePlaneControl::WingBR, &EdgePlaneControl::WingBL, -R, X, 40, 325}, kNone},
     {{&EdgePlaneControl::WingBR, &EdgePlaneControl::WingBL, +R, X, 1, 322}, kNone}, false},
    {"down", X, -P, &EdgePlaneControl::WingBR, X,
     {{&EdgePlaneControl::WingBR, &EdgePlaneControl::WingBL, +R, X, 35, 322}, kNone},
     {{&EdgePlaneControl::WingBR, &EdgePlaneControl::WingBL, -R, X, 40, 359}, kNone}, true},
    {"left", Z, +P, &EdgePlaneControl::WingFR, X,
     {{&EdgePlaneControl::WingFR, nullptr, -R, X, 40, 325}, {&EdgePlaneControl::WingFL, nullptr, +R, X, 35, 322}},
     {{&EdgePlaneControl::WingFL, nullptr, -R, X, 40, 359}, {&EdgePlaneControl::WingFR, nullptr, +R, X, 1, 322}},
     false},
    {"right", Z, -P, &EdgePlaneControl::WingFL, X,
     {{&EdgePlaneControl::WingFL, nullptr, -R, X, 40, 325}, {&EdgePlaneControl::WingFR, nullptr, +R, X, 35, 322}},
     {{&EdgePlaneControl::WingFR, nullptr, -R, X, 40, 359}, {&EdgePlaneControl::WingFL, nullptr, +R, X, 1, 322}},
     false},
    {"a", Y, -P, &EdgePlaneControl::tail, Y,
     {{&EdgePlaneControl::tail, nullptr, +R, Y, 35, 322}, kNone},
     {{&EdgePlaneControl::tail, nullptr, -R, Y, 40, 359}, kNone}, false},
    {"d", Y, +P, &EdgePlaneControl::tail, Y,
     {{&EdgePlaneControl::tail, nullptr, -R, Y, 40, 325}, kNone},
     {{&EdgePlaneControl::tail, nullptr, +R, Y, 1, 322}, kNone}, false},
};
// clang-format on

engine::Vector3 About(Axis axis, float degrees) {
  switch (axis) {
    case X:
      return {degrees, 0, 0};
    case Y:
      return {0, degrees, 0};
    default:
      return {0, 0, degrees};
  }
}

float LocalAngle(const engine::GameObject& go, Axis axis) {
  return go.transform().LocalEulerAngles()[axis];
}

}  // namespace

void EdgePlaneControl::OnFrame() {
  const float dt = engine().time().DeltaTime();
  const engine::InputSystem& input = engine::InputSystem::Of(engine());
  Propeller(dt);
  Keys(input, dt);
  Smoke(input);
}

void EdgePlaneControl::Propeller(float dt) {
  // Both objects are set every frame, so a change of propRunning shows in the next frame without a
  // further call.
  if (propOff) propOff->SetActive(!propRunning);
  if (propOn) propOn->SetActive(propRunning);
  if (!propRunning) return;
  if (propOn) propOn->transform().Rotate({0, PROP_SPEED * dt, 0});
  if (plane) plane->transform().Translate({0, 0, FLY_SPEED * dt}, true);
}

void EdgePlaneControl::Keys(const engine::InputSystem& input, float dt) {
  auto apply = [&](const SurfaceRule& rule) {
    // Two separate checks: this one asks whether the rule exists, the next whether the scene
    // object it names is present.
    if (!rule.first) return;
    engine::GameObject* first = (this->*rule.first).Get();
    if (!first) return;
    float angle = LocalAngle(*first, rule.axis);
    if (!(angle <= rule.atMost || angle >= rule.atLeast)) return;
    engine::Vector3 turn = About(rule.axis, rule.rate * dt);
    first->transform().Rotate(turn);
    // The second surface gets the same turn without a look at its own angle, so the pair stays
    // aligned only if it starts aligned.
    if (rule.second)
      if (engine::GameObject* second = (this->*rule.second).Get()) second->transform().Rotate(turn);
  };
  // Every row runs each frame, so a held key acts together with the released rules of its
  // opposite. With "up" held and WingBR at 20 degrees, both rows lower it, at twice the surface
  // rate, until it passes neutral.
  for (const KeyRow& row : kKeys) {
    if (input.GetKey(row.key)) {
      // The turn goes on for as long as the key is held, even after the surfaces have reached
      // their stops.
      if (plane) plane->transform().Rotate(About(row.planeAxis, row.planeRate * dt));
      if (engine::Log::DebugEnabled())
        if (engine::GameObject* logged = (this->*row.logged).Get())
          engine::Log::Debug(std::to_string(LocalAngle(*logged, row.loggedAxis)));
      for (const SurfaceRule& rule : row.held) apply(rule);
    } else {
      if (row.logDownWhenReleased) engine::Log::Debug("down");
      for (const SurfaceRule& rule : row.released) apply(rule);
    }
  }
}

void EdgePlaneControl::Smoke(const engine::InputSystem& input) {
  // Reacts to the press itself; a test for the held key would flip the smoke in every frame.
  if (!input.GetKeyDown("s")) return;
  smokeIsOn = !smokeIsOn;
  if (smoke) smoke->SetActive(smokeIsOn);
}

void EdgePlaneControl::Reflect(engine::TypeBuilder<EdgePlaneControl>& t) {
  t.Field("propRunning", &EdgePlaneControl::propRunning);
  t.Field("smokeIsOn", &EdgePlaneControl::smokeIsOn);
  t.Field("propOff", &EdgePlaneControl::propOff);
  t.Field("propOn", &EdgePlaneControl::propOn);
  t.Field("smoke", &EdgePlaneControl::smoke);
  t.Field("WingFR", &EdgePlaneControl::WingFR);
  t.Field("WingFL", &EdgePlaneControl::WingFL);
  t.Field("WingBR", &EdgePlaneControl::WingBR);
  t.Field("WingBL", &EdgePlaneControl::WingBL);
  t.Field("tail", &EdgePlaneControl::tail);
  t.Field("plane", &EdgePlaneControl::plane);
}
