// Invariants of the game's flow that a player would state, checked after
// every frame by the soak runner and `--invariants` (see monkey_invariants.h).
// They look at what the player sees — panels shown, texts, toggles, the
// store — and at the clocks, never at how the game keeps them true; the
// game names its panels, texts and keys in FlowNames.
//
//  - "covered-time": game time never runs while a covering panel is shown:
//    from the end of a frame at which one was shown to the end of the next
//    at which one is still shown, scaled game time does not advance.
//  - "paused-frozen": while a text reading `pausedText` is shown, the time
//    scale in effect is 0.
//  - "way-on": there is always a control to press (an interactable control
//    that is shown, not one of `dropControlTypes`) or a plane to fly (an
//    active `pilotType` while time runs); a gap longer than `wayOnGrace`
//    seconds of real time (scene loads, full-screen ads) breaks it.
//  - "stored-level": the store holds no level outside 0..levelCount-1.
//  - "settings-shown": every settings toggle shows its stored value.
//  - "restore-point": the slow-downs' restore points never drift: the base
//    fixed step stays `baseFixedStep`; while the requested time scale is 0
//    or 1 the fixed step is the base step; a requested scale other than 0,
//    0.5 (slow-motion triggers) or 1 lasts at most `easeLimit` seconds of
//    real time; the master volume is 0 or 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/monkey_invariants.h"

namespace engine {

class PreferenceStore;

struct ShownSetting {
  std::string togglePath;
  // Whether the toggle must show on, from the store.
  std::function<bool(const PreferenceStore&)> storedOn;
};

struct FlowNames {
  std::vector<std::string> coveringPanels;        // cover while shown at all
  std::vector<std::string> fadingCoveringPanels;  // cover once fully faded in
  std::string pausedText = "Paused";
  std::string pilotType;
  std::vector<std::string> dropControlTypes;  // controls that are no way on (quit)
  double wayOnGrace = 10.0;
  std::string levelKey;  // the store key of the progress; empty: not checked
  int levelCount = 6;
  std::vector<ShownSetting> settings;
  float baseFixedStep = 0.02f;
  double easeLimit = 10.0;
};

std::vector<NamedInvariant> FlowInvariants(FlowNames names);

}  // namespace engine
