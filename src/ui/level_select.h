// LevelSelect: the screen that lists the six levels with the stars earned
// on each and lets the player fly any level already reached.
//
// `levelButtons[N]` is the control of level N; while the screen is shown it
// is interactable only when level N is unlocked (LevelProgress), its child
// named "Lock" is shown while it is locked, its child "Stars" (a Text) reads
// the stars earned as ★/☆ and its child "Best" (a Text) the best time.
// Choose(N) on an unlocked level stores "level" = N and asks the game
// controller to load that level's scene (GameManager::Retry), whose menu then
// offers Play; on a locked level it does nothing.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace Volant {

class LevelSelect : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> levelButtons;

  void Choose(int level);
  void Refresh();

  static void Reflect(engine::TypeBuilder<LevelSelect>& t);

 protected:
  void OnEnabled() override;
};

}  // namespace Volant
