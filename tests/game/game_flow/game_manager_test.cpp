/*
 * Checks how menu, HUD, level objects and end panels change as a game starts, ends, is retried or
 * has its settings opened. SetUp wires a manager to six levels, four panels and two canvases and
 * then activates it, so each test begins just after a scene start. Most tests store a "level"
 * number, call a manager method and read back the active objects, the time scale and the
 * preferences. The settings screen and the bootstrap object are built inside their own tests.
 * Statics such as GameKeys::CurrentControll outlive those objects, so the settings test puts that
 * value back to -1.
 */
#include "game_flow/game_manager.h"

#include <gtest/gtest.h>

#include "common/game_keys.h"
#include "flight/controls_prefs.h"
#include "game_flow/parent_manager.h"
#include "game_flow/setting.h"
#include "support/engine_fixture.h"

namespace {

// The members have to stay public. EndPanelsFreezeTheGame forms pointers such as
// &GameManagerTest::pass, and a derived test class may not do that with protected members of its
// base.
class GameManagerTest : public test::EngineFixture {
 public:
  GameManager* gm = nullptr;
  engine::Canvas* menu = nullptr;
  engine::Canvas* hud = nullptr;
  std::vector<engine::GameObject*> levels;
  engine::GameObject *pass = nullptr, *fail = nullptr, *complete = nullptr, *controls = nullptr;

  void SetUp() override {
    // Must come before the manager is activated, because the scene start writes the tilt setting.
    ControlsPrefs::ResetForNewStore();
    auto* holder = Create("GM");
    holder->SetActive(false);
    gm = holder->AddComponent<GameManager>();
    menu = Create("Menu")->AddComponent<engine::Canvas>();
    hud = Create("Hud")->AddComponent<engine::Canvas>();
    hud->SetEnabled(false);
    // The valid indices are 0 to 5. The tests use 6 as the number after the last level and 9 as
    // one outside the list.
    for (int i = 0; i < 6; ++i) {
      levels.push_back(Create("Level" + std::to_string(i)));
      levels.back()->SetActive(false);
      gm->_levels.emplace_back(levels.back());
    }
    auto panel = [this](const char* n) {
      auto* p = Create(n);
      p->SetActive(false);
      return p;
    };
    pass = panel("Pass");
    fail = panel("Fail");
    complete = panel("Complete");
    controls = panel("Controls");
    gm->_levelPass = pass;
    gm->_levelFail = fail;
    gm->_gameCompletePanel = complete;
    gm->_controllPanel = controls;
    gm->_menu = menu;
    gm->_gamePlay = hud;
    // Time is frozen before activation, so a scale of 1 afterwards can only come from the
    // manager's start.
    Engine().time().SetTimeScale(0.0f);
    holder->SetActive(true);  // level scene start
  }
  void TearDown() override {
    EngineFixture::TearDown();
    ControlsPrefs::ResetForNewStore();
  }
};

// The default of -1 in the last check tells a stored 0 from a missing key, so the start must
// really write the tilt setting.
TEST_F(GameManagerTest, SceneStartRunsTheGameWithTiltOff) {
  EXPECT_EQ(Engine().time().TimeScale(), 1.0f);
  EXPECT_FALSE(ControlsPrefs::IsTiltEnabled());
  EXPECT_EQ(Prefs().GetInt("FlightControls_TiltEnabled", -1), 0);
}

// The stored number is used as an index into the levels: 4 shows levels[4], the fifth object. The
// first start also stores "Tut" as 1, and the second start then leaves the log line out.
TEST_F(GameManagerTest, StartGameShowsStoredLevelAndLogsTheTutorialLineOnce) {
  Prefs().SetInt("level", 4);
  gm->StartGame();
  EXPECT_TRUE(levels[4]->activeSelf());
  EXPECT_FALSE(levels[0]->activeSelf());
  EXPECT_TRUE(hud->enabled());
  EXPECT_FALSE(menu->enabled());
  EXPECT_EQ(gm->level, 4);
  EXPECT_EQ(Prefs().GetInt("Tut"), 1);
  EXPECT_TRUE(Logged("Opening Controll Panel"));
  ClearLog();
  gm->StartGame();
  EXPECT_FALSE(Logged("Opening Controll Panel"));
}

// Passing does not raise the stored level: 4 stays 4, while 6 lies past the last index, shows the
// complete panel and wraps to 0. Failing leaves the number as it was.
TEST_F(GameManagerTest, EndPanelsFreezeTheGame) {
  struct Case {
    int storedLevel;
    bool passed;
    engine::GameObject* GameManagerTest::*panel;
    int levelAfter;
  } cases[] = {
      {4, true, &GameManagerTest::pass, 4},
      {6, true, &GameManagerTest::complete, 0},  // after the sixth level
      {3, false, &GameManagerTest::fail, 3},
  };
  for (const Case& c : cases) {
    // The rows share one manager. Panels left open by an earlier row would spoil the check that
    // exactly one is active.
    for (auto* p : {pass, fail, complete}) p->SetActive(false);
    Engine().time().SetTimeScale(1.0f);
    Prefs().SetInt("level", c.storedLevel);
    if (c.passed)
      gm->LevelPass();
    else
      gm->LevelFail();
    EXPECT_EQ(Engine().time().TimeScale(), 0.0f);
    EXPECT_TRUE((this->*c.panel)->activeSelf()) << c.storedLevel;
    // Each flag adds 0 or 1, so a sum of 1 also rules out a second panel opening beside the
    // expected one.
    EXPECT_EQ(pass->activeSelf() + fail->activeSelf() + complete->activeSelf(), 1);
    EXPECT_TRUE(menu->enabled());
    EXPECT_FALSE(hud->enabled());
    EXPECT_EQ(Prefs().GetInt("level"), c.levelAfter);
  }
}

TEST_F(GameManagerTest, ControlPanelAndOutOfRangeLevel) {
  gm->StartGame();
  // Passing false keeps the HUD on and the menu off, as StartGame left them. Passing true brings
  // up the menu together with the panel.
  gm->OPenControllPanel(false);
  EXPECT_TRUE(hud->enabled());
  EXPECT_FALSE(menu->enabled());
  EXPECT_FALSE(controls->activeSelf());
  gm->OPenControllPanel(true);
  EXPECT_TRUE(menu->enabled());
  EXPECT_TRUE(controls->activeSelf());
  Prefs().SetInt("level", 9);
  gm->Init();  // an edited store: reported, nothing shown, no crash
  EXPECT_FALSE(Problems().empty());
}

TEST_F(GameManagerTest, RetryWithoutBootstrapWarnsInsteadOfCrashing) {
  // Clears the static instance so that Retry finds no bootstrap object to work with.
  ParentManager::i = nullptr;
  gm->Retry();
  EXPECT_EQ(Engine().time().TimeScale(), 1.0f);
  EXPECT_TRUE(Logged("bootstrap"));
}

// Opening leaves the time scale alone, but closing sets it to 1 even though it was 0 before the
// screen opened.
TEST_F(GameManagerTest, SettingsScreenSetsTimeScaleBackToOneAndMarkers) {
  auto* s = Create("S")->AddComponent<Setting>();
  auto* menuObj = Create("SettingMenu");
  menuObj->SetActive(false);
  s->_settingMenu = menuObj;
  for (int i = 0; i < 3; ++i) s->_selectedSprite.emplace_back(Create("M" + std::to_string(i)));
  Engine().time().SetTimeScale(0.0f);  // e.g. paused before opening
  s->OnSettingOpen();
  EXPECT_TRUE(menuObj->activeSelf());
  EXPECT_EQ(Engine().time().TimeScale(), 0.0f);
  for (auto& m : s->_selectedSprite) EXPECT_FALSE(m->activeSelf());  // CurrentControll is -1
  GameKeys::CurrentControll = 1;
  // The marker follows CurrentControll and not the argument: called with 0 while CurrentControll
  // is 1, it shows marker 1.
  s->OnSwapControll(0);
  EXPECT_TRUE(s->_selectedSprite[1]->activeSelf());
  EXPECT_FALSE(s->_selectedSprite[0]->activeSelf());
  GameKeys::CurrentControll = -1;
  s->OnSettingClose();
  EXPECT_FALSE(menuObj->activeSelf());
  EXPECT_EQ(Engine().time().TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, SecondBootstrapRemovesItselfAndLoadsNothing) {
  Engine().scenes().SetBuildList({{0, "Start", ""}, {1, "Level1", ""}, {2, "Level2", ""}});
  // The builder reports success without creating anything, so the scene loads complete with no
  // scene files.
  Engine().scenes().SetBuilder([](engine::Scene&, const engine::BuildScene&, std::string&) { return true; });
  Prefs().SetInt("level", 3);
  auto* first = Create("Boot1")->AddComponent<ParentManager>();
  EXPECT_EQ(ParentManager::i.Get(), first);
  // The load is requested as soon as the component is added and finishes within the three frames
  // below. With 3 stored, the scene that ends up active is Level2.
  EXPECT_TRUE(Engine().scenes().HasPendingLoad());
  Step(3);
  EXPECT_EQ(Engine().ActiveScene().name(), "Level2");
  auto* second = Create("Boot2");
  second->AddComponent<ParentManager>();
  // The duplicate removes just its own component, and does so during AddComponent; its object
  // lives on. The static still points to the first one, which has therefore outlived the scene
  // change.
  EXPECT_EQ(second->GetComponent<ParentManager>(), nullptr);
  EXPECT_TRUE(second->IsAlive());
  EXPECT_FALSE(Engine().scenes().HasPendingLoad());
  EXPECT_EQ(ParentManager::i.Get(), first);
}

}  // namespace
