// CasualFlightAssist: a forgiving layer over the pilot input, beside the
// plane's AirplaneUserControl. It never flies the plane itself; it only
// narrows the attitudes that a full stick asks for, by writing the pilot
// input's `maxRollAngle` and `maxPitchAngle` before each physics step:
//
//  - in the casual control mode (roll switch off, mouse switch off) a full
//    stick asks for at most `casualMaxRollAngle` degrees of bank and
//    `casualMaxPitchAngle` of pitch, whatever the device, so a held key or a
//    stick pushed to its rim turns the plane without dropping it;
//  - in the classic mode (roll on, mouse off) with desktop input (digital
//    keys, which lean all the way as soon as they are held, or a gamepad),
//    a full stick asks for at most `classicMaxRollAngle` degrees of bank
//    and `classicMaxPitchAngle` of pitch (0 leaves the authored angle); the
//    touch stick, tilt and the mouse keep the authored angles.
//
// A released stick already asks the pilot input for wings level and a level
// nose, so the caps are what turns that into an auto-level a beginner can
// trust: the plane never banks past the cap and rolls back from it as soon
// as the key is let go. The authored angles are read at start and written
// back whenever no cap applies and when the assist is disabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class AirplaneUserControl;

class CasualFlightAssist : public engine::Behaviour {
 public:
  float casualMaxRollAngle = 35.0f;
  float casualMaxPitchAngle = 30.0f;
  float classicMaxRollAngle = 45.0f;
  float classicMaxPitchAngle = 0.0f;

  // The bank and pitch caps (degrees) that apply now; the authored angles
  // when none does.
  float AppliedRollAngle() const { return _appliedRoll; }
  float AppliedPitchAngle() const { return _appliedPitch; }

  static void Reflect(engine::TypeBuilder<CasualFlightAssist>& t);

 protected:
  void OnStarted() override;
  void OnPhysicsStep() override;
  void OnDisabled() override;

 private:
  void Apply();

  engine::Ref<AirplaneUserControl> _pilot;
  bool _captured = false;
  float _authoredRoll = 80.0f;
  float _authoredPitch = 80.0f;
  float _appliedRoll = 80.0f;
  float _appliedPitch = 80.0f;
};

}  // namespace Volant
