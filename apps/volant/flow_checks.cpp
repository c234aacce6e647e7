/*
 * Builds the table of names and predicates that the flow invariants use to compare the game's
 * screens with its stored settings. Each settings entry pairs a toggle's object path with a
 * function that reads the preference store when called, so a check sees the values of that moment.
 */
#include "flow_checks.h"

#include "common/game_keys.h"
#include "flight/controls_prefs.h"
#include "game_flow/stored_level.h"
#include "platform/core/time.h"
#include "platform/prefs/preference_store.h"

namespace {

// A key that was never stored reads as 0, hence off; a stored value other than 1, such as 2, also
// counts as off.
bool On(const engine::PreferenceStore& prefs, const char* key) {
  return prefs.GetInt(key, 0) == 1;
}

}  // namespace

engine::FlowNames GameFlowNames() {
  using P = engine::PreferenceStore;
  engine::FlowNames n;
  n.coveringPanels = {"PauseCanvas/PausePanel", "PauseCanvas/HelpPanel", "Canvas/LevelPassed",
                      "Canvas/LevelFailed",     "Canvas/GameComplete",   "SettingsScreen/SettingMenu",
                      "ControlsSettings/Panel"};
  n.fadingCoveringPanels = {"FailMenuCanvas/FailMenu"};
  n.pausedText = "Paused";
  n.pilotType = "AirplaneUserControl";
  n.dropControlTypes = {"ExitButton"};
  n.levelKey = GameKeys::PREF_KEY_LEVEL;
  n.levelCount = StoredLevel::LEVEL_COUNT;
  n.baseFixedStep = engine::Time::kDefaultFixedDeltaTime;
  const std::string page = "ControlsSettings/Panel/";
  auto mouse = [](const P& p) { return On(p, ControlsPrefs::PREF_KEY_MOUSE_ENABLED); };
  auto roll = [](const P& p) { return On(p, ControlsPrefs::PREF_KEY_ROLL_ENABLED); };
  auto tilt = [](const P& p) { return On(p, ControlsPrefs::PREF_KEY_TILT_ENABLED); };
  auto inverse = [](const P& p) { return On(p, ControlsPrefs::PREF_KEY_INVERSE_PITCH); };
  // Exactly one of Mouse, Classic and Casual holds for any stored values, because mouse overrides
  // roll: mouse 1 with roll 1 gives Mouse alone. The lambdas capture by value since they outlive
  // this function.
  n.settings = {
      {page + "Desktop/Mouse", mouse},
      {page + "Desktop/Classic", [=](const P& p) { return !mouse(p) && roll(p); }},
      {page + "Desktop/Casual", [=](const P& p) { return !mouse(p) && !roll(p); }},
      {page + "Desktop/InversePitch", inverse},
      {page + "Phone/Tilt", tilt},
      {page + "Phone/Touch", [=](const P& p) { return !tilt(p); }},
      {page + "Phone/InversePitch", inverse},
  };
  return n;
}
