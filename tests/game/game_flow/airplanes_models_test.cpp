// Plane selection: the stored model at start, stepping with wrap-around,
// the showroom camera, the stored choice.
#include "game_flow/airplanes_models.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

// Checks how AirplanesModels picks the plane to show, from the stored index at start and from next
// and previous steps afterwards. Build makes a showroom with a given number of hidden planes, a
// play interface and two cameras, and Shown() reports which plane is visible. The choice passes
// between showrooms through the "Plane" preference, so a test that needs a certain start must
// store it before calling Build.
class AirplanesModelsTest : public test::EngineFixture {
 protected:
  AirplanesModels* Build(int models) {
    engine::GameObject* go = Create("Showroom");
    // The showroom stays inactive until its fields are filled, so the component finds the complete
    // list when it loads.
    go->SetActive(false);
    auto* a = go->AddComponent<AirplanesModels>();
    planes.clear();
    for (int i = 0; i < models; ++i) {
      planes.push_back(Create("Plane" + std::to_string(i)));
      planes.back()->SetActive(false);
      a->_planes.emplace_back(planes.back());
    }
    playUI = Create("PlayUI");
    playUI->SetActive(false);
    shopCam = Create("ShopCam");
    shopCam->SetActive(false);
    playCam = Create("PlayCam");
    a->_playUI = playUI;
    a->_shopCam = shopCam;
    a->_playCam = playCam;
    go->SetActive(true);
    Step();
    return a;
  }
  int Shown() const {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < planes.size(); ++i)
      if (planes[i]->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    // An index is returned just when exactly one plane is visible. Otherwise the value carries the
    // count: -100 for none, -102 for two.
    return count == 1 ? shown : -100 - count;
  }
  std::vector<engine::GameObject*> planes;
  engine::GameObject *playUI = nullptr, *shopCam = nullptr, *playCam = nullptr;
};

TEST_F(AirplanesModelsTest, StartShowsTheStoredModelWithoutWritingIt) {
  auto* a = Build(3);
  EXPECT_EQ(Shown(), 0);
  // Starting falls back to index 0 without storing it.
  EXPECT_FALSE(Prefs().HasKey("Plane"));
  EXPECT_FALSE(playUI->activeSelf());
  EXPECT_TRUE(playCam->activeSelf());
  // The old showroom is removed at once, before the next is built. Its planes stay in the scene,
  // but Build clears the list, so Shown() no longer counts them.
  Engine().DestroyNow(&a->gameObject());
  Prefs().SetInt("Plane", 2);
  Build(3);
  EXPECT_EQ(Shown(), 2);
}

TEST_F(AirplanesModelsTest, StepsWrapBothWaysSwitchToTheShowroomAndStoreTheChoice) {
  Prefs().SetInt("Plane", 2);
  auto* a = Build(3);
  // Forward from 2 of 3 wraps to 0, and the step back below wraps from 0 to 2.
  a->NextPlane();
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Prefs().GetInt("Plane", -1), 0);
  EXPECT_TRUE(shopCam->activeSelf());
  EXPECT_FALSE(playCam->activeSelf());
  EXPECT_TRUE(playUI->activeSelf());
  a->PrevPlane();
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(Prefs().GetInt("Plane", -1), 2);
  a->PrevPlane();
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(a->selectedPlane, 1);
  // The scene's play control switches back; this component never does.
  playCam->SetActive(true);
  shopCam->SetActive(false);
  a->NextPlane();
  EXPECT_TRUE(shopCam->activeSelf());
  EXPECT_EQ(Shown(), 2);
}

TEST_F(AirplanesModelsTest, ASingleModelIsShownAgainByEitherStep) {
  auto* a = Build(1);
  for (int i = 0; i < 2; ++i) {
    i == 0 ? a->NextPlane() : a->PrevPlane();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Prefs().GetInt("Plane", -1), 0);
  }
}

TEST_F(AirplanesModelsTest, ASteppedChoiceIsShownAfterASceneReload) {
  auto* a = Build(3);
  a->NextPlane();
  a->NextPlane();
  // The scene's objects go but the preferences stay, so the 2 stored by two steps from 0 is what
  // the new showroom reads. The old component must not be used after this.
  Engine().scenes().ReplaceWithEmpty("Level1");
  Build(3);
  EXPECT_EQ(Shown(), 2);
}

TEST_F(AirplanesModelsTest, AStaleStoredIndexShowsNoModelAndTheNextStepRecovers) {
  Prefs().SetInt("Plane", 7);  // the list was shortened
  auto* a = Build(3);
  EXPECT_EQ(Shown(), -100);
  // Stepping from 7 goes past the end and lands on 0, not on 8 % 3 = 2.
  a->NextPlane();
  EXPECT_EQ(Shown(), 0);
}

}  // namespace
