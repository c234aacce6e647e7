/*
 * Keeps one saver per engine, which at the end of a frame saves a store that is dirty or whose app
 * just lost focus.
 */
#include "platform/prefs/preference_saver.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"

namespace engine {

PreferenceSaver& PreferenceSaver::Install(Engine& engine) {
  if (PreferenceSaver* saver = engine.GetSystem<PreferenceSaver>()) return *saver;
  return *engine.AddSystem(std::make_unique<PreferenceSaver>(engine));
}

void PreferenceSaver::FrameEnd() {
  bool focused = engine_.HasFocus();
  bool lostFocus = hadFocus_ && !focused;
  // Updated before the early return, so one loss of focus counts only once.
  hadFocus_ = focused;
  PreferenceStore* store = engine_.prefs();
  if (!store || !(store->Dirty() || lostFocus)) return;
  store->Save();
  ++saves_;
}

}  // namespace engine
