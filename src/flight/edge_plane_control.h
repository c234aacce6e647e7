// EdgePlaneControl: a model that flies itself across a scene and answers the
// keyboard with its control surfaces. Each frame (scaled time):
//   - with `propRunning` the spinning propeller replaces the still one, turns
//     5000 degrees per second about its local y axis, and `plane` moves
//     forwards along its own z axis at 40 units per second;
//   - the keys "up", "down", "left", "right", "a" and "d" each turn `plane`
//     at 200 degrees per second while held and drive their surfaces towards
//     about 35 degrees either side of neutral; released keys bring the
//     surfaces back to the band from 359 to 1 degrees;
//   - "s" pressed toggles `smoke`.
// All rotations are about the objects' own axes; angles are read as local
// Euler angles in [0, 360). The per-frame diagnostics (a surface angle while
// a key is held, "down" every frame the down key is up) go to the debug log,
// which is off by default. Missing objects are skipped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class InputSystem;
}  // namespace engine

class EdgePlaneControl : public engine::Behaviour {
 public:
  static constexpr float PROP_SPEED = 5000.0f;       // degrees per second
  static constexpr float FLY_SPEED = 40.0f;          // units per second
  static constexpr float PLANE_TURN_SPEED = 200.0f;  // degrees per second
  static constexpr float SURFACE_SPEED = 100.0f;     // degrees per second

  bool propRunning = true;
  bool smokeIsOn = false;
  engine::Ref<engine::GameObject> propOff;
  engine::Ref<engine::GameObject> propOn;
  engine::Ref<engine::GameObject> smoke;
  engine::Ref<engine::GameObject> WingFR;
  engine::Ref<engine::GameObject> WingFL;
  engine::Ref<engine::GameObject> WingBR;
  engine::Ref<engine::GameObject> WingBL;
  engine::Ref<engine::GameObject> tail;
  engine::Ref<engine::GameObject> plane;

  static void Reflect(engine::TypeBuilder<EdgePlaneControl>& t);

 protected:
  void OnFrame() override;

 private:
  void Propeller(float dt);
  void Keys(const engine::InputSystem& input, float dt);
  void Smoke(const engine::InputSystem& input);
};
