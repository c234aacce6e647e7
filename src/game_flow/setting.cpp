/*
 * Opens and closes the settings panel and redraws its markers, working on two values shared with
 * other code: it writes the engine's time scale and reads GameKeys::CurrentControll.
 */
#include "game_flow/setting.h"

#include "common/game_keys.h"
#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

void Setting::OnSettingOpen() {
  if (_settingMenu) _settingMenu->SetActive(true);
  DisableAllSprites();
  engine().time().SetTimeScale(0.0f);
}

void Setting::OnSettingClose() {
  if (_settingMenu) _settingMenu->SetActive(false);
  engine().time().SetTimeScale(1.0f);
}

// The argument is ignored. The markers follow GameKeys::CurrentControll, so a change shows only if
// that value was updated before this call.
void Setting::OnSwapControll(int /*controll*/) {
  DisableAllSprites();
}

void Setting::DisableAllSprites() {
  // With three markers and CurrentControll at 1, marker 1 goes on and 0 and 2 go off; a value
  // outside the list turns them all off. Empty entries keep their slot, so positions still match
  // option numbers.
  for (std::size_t k = 0; k < _selectedSprite.size(); ++k) {
    if (_selectedSprite[k]) _selectedSprite[k]->SetActive(static_cast<int>(k) == GameKeys::CurrentControll);
  }
}

void Setting::Reflect(engine::TypeBuilder<Setting>& t) {
  t.Field("_selectedSprite", &Setting::_selectedSprite)
      .Field("_settingMenu", &Setting::_settingMenu)
      .Operation("OnSettingOpen", &Setting::OnSettingOpen)
      .Operation("OnSettingClose", &Setting::OnSettingClose)
      .Operation("OnSwapControll", &Setting::OnSwapControll)
      .Operation("DisableAllSprites", &Setting::DisableAllSprites);
}
