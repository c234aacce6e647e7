// Setting: the settings screen. Opening it freezes the game; closing it sets
// the time scale back to 1 (not to what it was). The selection markers show
// the control option GameKeys::CurrentControll names.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class Setting : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> _selectedSprite;
  engine::Ref<engine::GameObject> _settingMenu;

  void OnSettingOpen();
  void OnSettingClose();
  void OnSwapControll(int controll);
  void DisableAllSprites();

  static void Reflect(engine::TypeBuilder<Setting>& t);
};
