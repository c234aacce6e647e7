/*
 * Rewrites the pilot input's two angle limits from the control switches and the input mode.
 * OnStarted captures the authored angles once, and Apply starts from those copies in every physics
 * step, never from the pilot's current limits, so caps don't pile up and a changed switch takes
 * effect at the next step. OnDisabled hands the copies back.
 */
#include "flight/casual_flight_assist.h"

#include <algorithm>

#include "flight/airplane_user_control.h"
#include "flight/controls_prefs.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

namespace {
// A cap of 0 (or less) means "no cap".
float Capped(float authored, float cap) {
  // A cap can only narrow: authored 30 with cap 35 stays 30.
  return cap > 0.0f ? std::min(authored, cap) : authored;
}
}  // namespace

void CasualFlightAssist::OnStarted() {
  _pilot = GetComponent<AirplaneUserControl>();
  if (AirplaneUserControl* pilot = _pilot.Get()) {
    _authoredRoll = _appliedRoll = pilot->maxRollAngle;
    _authoredPitch = _appliedPitch = pilot->maxPitchAngle;
    _captured = true;
  }
  Apply();
}

void CasualFlightAssist::OnPhysicsStep() {
  Apply();
}

void CasualFlightAssist::Apply() {
  AirplaneUserControl* pilot = _pilot.Get();
  // Without a capture the authored fields hold just their defaults, which must not reach the
  // pilot.
  if (!pilot || !_captured) return;
  const bool mouse = ControlsPrefs::IsMouseEnabled();
  const bool roll = ControlsPrefs::IsRollEnabled();
  float r = _authoredRoll;
  float p = _authoredPitch;
  if (!mouse && !roll) {
    r = Capped(_authoredRoll, casualMaxRollAngle);
    // Authored 80 by 80 becomes 35 by 30 here with the default caps. The classic branch gives 45
    // by 80, since its pitch cap of 0 leaves the authored angle.
    p = Capped(_authoredPitch, casualMaxPitchAngle);
  } else if (!mouse && engine::InputSystem::Of(engine()).Mode() == engine::InputMode::Desktop) {
    r = Capped(_authoredRoll, classicMaxRollAngle);
    p = Capped(_authoredPitch, classicMaxPitchAngle);
  }
  _appliedRoll = r;
  _appliedPitch = p;
  pilot->maxRollAngle = r;
  pilot->maxPitchAngle = p;
}

void CasualFlightAssist::OnDisabled() {
  if (AirplaneUserControl* pilot = _pilot.Get(); pilot && _captured) {
    pilot->maxRollAngle = _authoredRoll;
    pilot->maxPitchAngle = _authoredPitch;
  }
}

void CasualFlightAssist::Reflect(engine::TypeBuilder<CasualFlightAssist>& t) {
  t.Field("casualMaxRollAngle", &CasualFlightAssist::casualMaxRollAngle);
  t.Field("casualMaxPitchAngle", &CasualFlightAssist::casualMaxPitchAngle);
  t.Field("classicMaxRollAngle", &CasualFlightAssist::classicMaxRollAngle);
  t.Field("classicMaxPitchAngle", &CasualFlightAssist::classicMaxPitchAngle);
  t.ReadOnly("appliedRollAngle", [](const CasualFlightAssist& a) { return a.AppliedRollAngle(); });
  t.ReadOnly("appliedPitchAngle", [](const CasualFlightAssist& a) { return a.AppliedPitchAngle(); });
}

}  // namespace Volant
