// ControlsPrefs: the player's four control switches (roll, mouse, tilt,
// inverse pitch), kept in memory for the whole process and persisted in the
// preference store, one integer per switch (1 = on; anything else is off).
//
// The switches are loaded once, right before the first use of any member in
// the process: from the store when it has the roll key, else as the first-run
// defaults (roll on, mouse off, tilt on, inverse pitch off). Loading goes
// through the setters, so it rewrites and saves all four keys.
//
// Each property is a getter/setter pair of the same name. A write stores the
// value, writes the key, saves the store at once, and — for the tilt switch —
// raises OnTiltEnabledEvent or OnTiltDisabledEvent, also when the value does
// not change. Main thread only.
#pragma once

#include "common/static_event.h"

class ControlsPrefs {
 public:
  static constexpr const char* PREF_KEY_ROLL_ENABLED = "FlightControls_RollEnabled";
  static constexpr const char* PREF_KEY_MOUSE_ENABLED = "FlightControls_MouseEnabled";
  static constexpr const char* PREF_KEY_TILT_ENABLED = "FlightControls_TiltEnabled";
  static constexpr const char* PREF_KEY_INVERSE_PITCH = "FlightControls_InversePitch";

  // Listeners: ControlsSetting, MobileInputUIActivator.
  STATIC_EVENT(OnTiltEnabledEvent);
  // Listeners: ControlsSetting, MobileInputUIActivator.
  STATIC_EVENT(OnTiltDisabledEvent);

  static bool IsRollEnabled();
  static void IsRollEnabled(bool value);
  static bool IsMouseEnabled();
  static void IsMouseEnabled(bool value);
  static bool IsTiltEnabled();
  static void IsTiltEnabled(bool value);
  static bool IsInversePitch();
  static void IsInversePitch(bool value);

  // Forgets the loaded switches so the next use loads them again from the
  // current engine's store. For tests and for a fresh engine in one process.
  static void ResetForNewStore();

 private:
  static void EnsureLoaded();
  static void Write(const char* key, bool& field, bool value);

  static inline bool _loaded = false;
  static inline bool _isRollEnabled = false;
  static inline bool _isMouseEnabled = false;
  static inline bool _isTiltEnabled = false;
  static inline bool _isInversePitch = false;
};
