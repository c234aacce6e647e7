#include "game_flow/game_manager.h"

#include "flight/controls_prefs.h"
#include "game_flow/parent_manager.h"
#include "game_flow/stored_level.h"
#include "outcome/level_fail_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/build_settings.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/sdk_guard.h"
#include "services/analytics_custom.h"

namespace {
int ReadPref(engine::Engine& e, const char* key) {
  return e.prefs() ? e.prefs()->GetInt(key, 0) : 0;
}
void WritePref(engine::Engine& e, const char* key, int value) {
  if (e.prefs()) e.prefs()->SetInt(key, value);
}
void Activate(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void Enable(const engine::Ref<engine::Canvas>& c, bool on) {
  if (c) c->SetEnabled(on);
}

// Sends the analytics level-start event when the analytics service exists.
// A failure is logged and goes no further: starting a level never fails on it.
void ReportLevelStart(int level) {
  Analytics_Custom* analytics = Analytics_Custom::instance.Get();
  if (!analytics) return;
  engine::SdkGuarded("the level-start analytics event", [&] { analytics->LevelStart(level); });
}
}  // namespace

void GameManager::OnLoaded() {
  if (link.empty()) link = engine::BuildSettings::GetString("storeLink");
  // A scene loaded after a frozen end screen must run.
  engine().time().SetTimeScale(1.0f);
  SetControlls(false);
}

void GameManager::Init() {
  level = StoredLevel::Read(engine());
  if (level >= 0 && level < static_cast<int>(_levels.size()) && _levels[static_cast<size_t>(level)]) {
    _levels[static_cast<size_t>(level)]->SetActive(true);
  } else {
    // An edited store can hold any number; show nothing rather than index out of range.
    engine::Log::Error("stored level " + std::to_string(level) + " has no level object in this scene (" +
                       std::to_string(_levels.size()) + " levels)");
  }
  Enable(_gamePlay, true);
  Enable(_menu, false);
}

void GameManager::StartGame() {
  Init();
  // Entered on the first start with a given store. Without a store the value stays 0, so the
  // branch runs at every start.
  if (ReadPref(engine(), "Tut") == 0) {
    WritePref(engine(), "Tut", 1);
    engine::Log::Info("Opening Controll Panel");
  }
  // Must follow Init, which has just loaded level from the store.
  ReportLevelStart(level);
}

void GameManager::OnTutfinish() {
  StartGame();
}

void GameManager::SetControlls(bool tiltControll) {
  ControlsPrefs::IsTiltEnabled(tiltControll);
}

void GameManager::OPenControllPanel(bool state) {
  // Canvas and panel are switched together, so closing the panel hides the menu as well.
  Enable(_menu, state);
  Activate(_controllPanel, state);
}

void GameManager::Rateus() {
  engine().OpenLink(link);
}

void GameManager::Retry() {
  // Comes before the bootstrap test, so time resumes even when the scene cannot be loaded again.
  engine().time().SetTimeScale(1.0f);
  if (ParentManager::i) {
    ParentManager::i->SceneInit();
  } else {
    engine::Log::Warning("Retry needs the bootstrap of the start scene; this scene was started without it");
  }
}

void GameManager::ShowMenu() {
  // An end panel ends a fuel-out sequence that still runs: its menu gives
  // way, and its slow-down no longer writes the time scale.
  if (Volant::LevelFailController* fail = engine().FindFirst<Volant::LevelFailController>()) fail->EndFailSequence();
  engine().time().SetTimeScale(0.0f);
  Enable(_gamePlay, false);
  Enable(_menu, true);
}

void GameManager::LevelFail() {
  ShowMenu();
  Activate(_levelFail, true);
}

void GameManager::MarkGameComplete() {
  gameComplete_ = true;
}

void GameManager::LevelPass() {
  ShowMenu();
  // The course stores 0 the moment the last level is completed and says so
  // through MarkGameComplete; a store that holds one past the last level
  // means the same.
  if (gameComplete_ || StoredLevel::ReadRaw(engine()) == StoredLevel::LEVEL_COUNT) {
    Activate(_gameCompletePanel, true);
    if (StoredLevel::ReadRaw(engine()) != 0) StoredLevel::Write(engine(), 0);
    return;
  }
  Activate(_levelPass, true);
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  t.Field("_controllPanel", &GameManager::_controllPanel)
      .Field("_levelFail", &GameManager::_levelFail)
      .Field("_levelPass", &GameManager::_levelPass)
      .Field("_gameCompletePanel", &GameManager::_gameCompletePanel)
      .Field("_gamePlay", &GameManager::_gamePlay)
      .Field("_menu", &GameManager::_menu)
      .Field("level", &GameManager::level)
      .Field("_levels", &GameManager::_levels)
      .Field("link", &GameManager::link)
      .Operation("Init", &GameManager::Init)
      .Operation("StartGame", &GameManager::StartGame)
      .Operation("OnTutfinish", &GameManager::OnTutfinish)
      .Operation("SetControlls", &GameManager::SetControlls)
      .Operation("OPenControllPanel", &GameManager::OPenControllPanel)
      .Operation("Rateus", &GameManager::Rateus)
      .Operation("Retry", &GameManager::Retry)
      .Operation("LevelFail", &GameManager::LevelFail)
      .Operation("LevelPass", &GameManager::LevelPass);
}
