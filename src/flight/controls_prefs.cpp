/*
 * Holds the switches in static fields backed by the current engine's preference store. Every
 * getter and setter first goes through EnsureLoaded, and every setter then goes through Write,
 * which changes memory before the store.
 */
#include "flight/controls_prefs.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace {
engine::PreferenceStore* Store() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->prefs() : nullptr;
}
}  // namespace

void ControlsPrefs::ResetForNewStore() {
  _loaded = false;
}

void ControlsPrefs::EnsureLoaded() {
  if (_loaded) return;
  // Set before loading because the setters below call EnsureLoaded themselves and would otherwise
  // recurse without end.
  _loaded = true;
  engine::PreferenceStore* store = Store();
  // The roll key alone decides between stored values and defaults; another key that is missing
  // then reads as 0, off. The tilt setter raises its event during loading too.
  if (store && store->HasKey(PREF_KEY_ROLL_ENABLED)) {
    IsRollEnabled(store->GetInt(PREF_KEY_ROLL_ENABLED, 0) == 1);
    IsMouseEnabled(store->GetInt(PREF_KEY_MOUSE_ENABLED, 0) == 1);
    IsTiltEnabled(store->GetInt(PREF_KEY_TILT_ENABLED, 0) == 1);
    IsInversePitch(store->GetInt(PREF_KEY_INVERSE_PITCH, 0) == 1);
  } else {
    IsRollEnabled(true);
    IsMouseEnabled(false);
    IsTiltEnabled(true);
    IsInversePitch(false);
  }
}

void ControlsPrefs::Write(const char* key, bool& field, bool value) {
  // Memory changes first, so the switch holds for this process even without a store.
  field = value;
  if (engine::PreferenceStore* store = Store()) {
    store->SetInt(key, value ? 1 : 0);
    store->Save();
  } else {
    engine::Log::Warning(std::string("control switch ") + key + " changed with no preference store; not persisted");
  }
}

bool ControlsPrefs::IsRollEnabled() {
  EnsureLoaded();
  return _isRollEnabled;
}
void ControlsPrefs::IsRollEnabled(bool value) {
  // Loading must come first, or a later first load would overwrite the value set here.
  EnsureLoaded();
  Write(PREF_KEY_ROLL_ENABLED, _isRollEnabled, value);
}
bool ControlsPrefs::IsMouseEnabled() {
  EnsureLoaded();
  return _isMouseEnabled;
}
void ControlsPrefs::IsMouseEnabled(bool value) {
  EnsureLoaded();
  Write(PREF_KEY_MOUSE_ENABLED, _isMouseEnabled, value);
}
bool ControlsPrefs::IsTiltEnabled() {
  EnsureLoaded();
  return _isTiltEnabled;
}
void ControlsPrefs::IsTiltEnabled(bool value) {
  EnsureLoaded();
  Write(PREF_KEY_TILT_ENABLED, _isTiltEnabled, value);
  // Raise() is a no-op without subscribers, so "skip when nobody listens" holds.
  if (value) {
    OnTiltEnabledEvent.Raise();
  } else {
    OnTiltDisabledEvent.Raise();
  }
}
bool ControlsPrefs::IsInversePitch() {
  EnsureLoaded();
  return _isInversePitch;
}
void ControlsPrefs::IsInversePitch(bool value) {
  EnsureLoaded();
  Write(PREF_KEY_INVERSE_PITCH, _isInversePitch, value);
}
