// GameManager: the controller of a level scene. Shows the stored level's
// object, switches between the menu canvas and the in-flight canvas, freezes
// the game on the level-passed, level-failed or game-complete panel, and asks
// the bootstrap to load the level scene again for the next attempt.
//
// Progress is the stored level (StoredLevel, 0..5; any other stored value
// plays level 0). The course raises it when a level is completed; after the
// sixth level it stores 0 at once and calls MarkGameComplete, so LevelPass
// shows the game-complete panel instead of the level-passed one.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class GameManager final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _controllPanel;
  engine::Ref<engine::GameObject> _levelFail;
  engine::Ref<engine::GameObject> _levelPass;
  engine::Ref<engine::GameObject> _gameCompletePanel;
  engine::Ref<engine::Canvas> _gamePlay;
  engine::Ref<engine::Canvas> _menu;
  int level = 0;
  std::vector<engine::Ref<engine::GameObject>> _levels;
  // The store-page link; when the scene leaves it empty, the build setting "storeLink".
  std::string link;

  void Init();
  void StartGame();
  void OnTutfinish();
  void SetControlls(bool tiltControll);
  void OPenControllPanel(bool state);
  void Rateus();
  void Retry();
  void LevelFail();
  void LevelPass();
  // The level just completed was the last: the next LevelPass shows the
  // game-complete panel.
  void MarkGameComplete();

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnLoaded() override;

 private:
  void ShowMenu();

  bool gameComplete_ = false;
};
