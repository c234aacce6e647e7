// AirplanesModels: the plane-model showroom of a level scene.
//
// At start the model stored under Key_Plane ("Plane", 0 when absent) is
// shown; the choice is not written back then. NextPlane and PrevPlane step
// through `_planes` with wrap-around: each step switches to the showroom
// camera, hides the current model, shows the new one, shows the play
// controls and stores the new index. Exactly one model is shown after start
// and after every step. The way back to the play camera is the scene's (the
// play control's), not this component's. The models are expected inactive
// as authored; a stored index outside the list shows no model.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class AirplanesModels : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> _planes;
  engine::Ref<engine::GameObject> _playUI;
  engine::Ref<engine::GameObject> _shopCam;
  engine::Ref<engine::GameObject> _playCam;
  std::string Key_Plane = "Plane";
  int selectedPlane = 0;

  void NextPlane();
  void PrevPlane();

  static void Reflect(engine::TypeBuilder<AirplanesModels>& t);

 protected:
  void OnStarted() override;

 private:
  void EnablePlane(int index);
  void DisablePlane(int index);
  void CheckPlane();
  void ShowShowroom();
  void SetModel(int index, bool active);
};
