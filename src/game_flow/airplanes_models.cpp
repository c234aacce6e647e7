/*
 * Moves the shown model along with one index, selectedPlane. A step hides the model at the old
 * index, changes the index, shows the model at the new one and then saves it through CheckPlane;
 * start only reads the saved index.
 */
#include "game_flow/airplanes_models.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/type_registry.h"

void AirplanesModels::OnStarted() {
  engine::PreferenceStore* prefs = engine().prefs();
  selectedPlane = prefs ? prefs->GetInt(Key_Plane, 0) : 0;
  EnablePlane(selectedPlane);
}

void AirplanesModels::NextPlane() {
  ShowShowroom();
  // Must run before the index changes, because it hides whichever model selectedPlane names at
  // that moment.
  DisablePlane(selectedPlane);
  selectedPlane = selectedPlane + 1;
  // With four models, 3 steps to 4 and wraps to 0. A stale index of 9 becomes 10 and also returns
  // to 0.
  if (selectedPlane >= static_cast<int>(_planes.size())) selectedPlane = 0;
  EnablePlane(selectedPlane);
  CheckPlane();
}

void AirplanesModels::PrevPlane() {
  ShowShowroom();
  DisablePlane(selectedPlane);
  selectedPlane = selectedPlane - 1;
  // With four models, 0 steps to -1 and wraps to 3.
  if (selectedPlane < 0) selectedPlane = static_cast<int>(_planes.size()) - 1;
  EnablePlane(selectedPlane);
  CheckPlane();
}

void AirplanesModels::ShowShowroom() {
  // The showroom camera goes on before the play camera goes off, so when both are set there is no
  // moment between the calls with neither active.
  if (engine::GameObject* cam = _shopCam.Get()) cam->SetActive(true);
  if (engine::GameObject* cam = _playCam.Get()) cam->SetActive(false);
}

// An index outside the list (a stale stored choice, an empty list) has no
// model to show or hide.
void AirplanesModels::SetModel(int index, bool active) {
  if (index < 0 || index >= static_cast<int>(_planes.size())) return;
  if (engine::GameObject* model = _planes[static_cast<std::size_t>(index)].Get()) model->SetActive(active);
}

void AirplanesModels::EnablePlane(int index) {
  SetModel(index, true);
}
void AirplanesModels::DisablePlane(int index) {
  SetModel(index, false);
}

// Runs last in a step, since it stores selectedPlane as it stands.
void AirplanesModels::CheckPlane() {
  if (engine::GameObject* ui = _playUI.Get()) ui->SetActive(true);
  if (engine::PreferenceStore* prefs = engine().prefs()) prefs->SetInt(Key_Plane, selectedPlane);
}

void AirplanesModels::Reflect(engine::TypeBuilder<AirplanesModels>& t) {
  t.Field("_planes", &AirplanesModels::_planes);
  t.Field("_playUI", &AirplanesModels::_playUI);
  t.Field("_shopCam", &AirplanesModels::_shopCam);
  t.Field("_playCam", &AirplanesModels::_playCam);
  t.Field("Key_Plane", &AirplanesModels::Key_Plane);
  t.ReadOnly("selectedPlane", [](const AirplanesModels& a) { return a.selectedPlane; });
  t.Operation("NextPlane", &AirplanesModels::NextPlane);
  t.Operation("PrevPlane", &AirplanesModels::PrevPlane);
}
