// The checkpoint course: one checkpoint shown at a time, the stored level
// raised on the last, the level-pass call a scaled second later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/game_manager.h"
#include "game_flow/level_manger.h"
#include "game_flow/player_handler.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene_io/type_registry.h"  // renderer.h reflects inline
#include "support/engine_fixture.h"

namespace {

// Runs a checkpoint course made of a GameManager with its two result panels, a PlayerHandler on a
// plane and a LevelManger built per test. Enter hands the handler a trigger contact directly, so
// no plane has to fly. From there the course shows the next checkpoint or, on the last, raises the
// stored "level" value and leads to the pass panel after a wait. Tests read the result from the
// objects' active flags, the preferences and the log.
class CourseTest : public test::EngineFixture {
 protected:
  CourseTest() {
    auto* gmObject = Create("GameManager");
    // Kept inactive until both panels are assigned, so the manager has them when it loads.
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<GameManager>();
    passPanel = Create("LevelPassed");
    failPanel = Create("LevelFailed");
    passPanel->SetActive(false);
    failPanel->SetActive(false);
    gm->_levelPass = passPanel;
    gm->_levelFail = failPanel;
    gmObject->SetActive(true);

    auto* plane = Create("Plane");
    handler = plane->AddComponent<PlayerHandler>();
    slam = Create("Slam")->AddComponent<engine::ParticleSystem>();
    handler->_slam = slam;
  }

  // A level object with `n` inactive checkpoints under its container.
  LevelManger* MakeLevel(int n, bool active = true) {
    auto* level = Create("Level");
    // The level stays inactive while it is built, so LevelManger finds its container and
    // checkpoints in place when it loads.
    level->SetActive(false);
    auto* container = Create("CheckPoints", &level->transform());
    for (int i = 0; i < n; ++i) {
      auto* cp = Create("CP" + std::to_string(i), &container->transform());
      // The tag is what makes the handler treat a trigger as a checkpoint; one tagged otherwise is
      // merely logged.
      cp->SetTag("CheckPoint");
      cp->transform().SetPosition({0, 10, 100.0f * static_cast<float>(i + 1)});
      cp->AddComponent<engine::BoxCollider>()->isTrigger = true;
      cp->SetActive(false);
      checkpoints.push_back(cp);
    }
    auto* course = level->AddComponent<LevelManger>();
    if (active) level->SetActive(true);
    Step();
    return course;
  }

  // Calls the handler's trigger callback without physics, so it also works for a checkpoint that
  // is already hidden. The object must carry a collider, since the result is dereferenced.
  void Enter(engine::GameObject* go) {
    engine::ComponentCalls::TriggerEnter(*handler, *go->GetComponent<engine::Collider>());
  }
  std::vector<bool> ActiveStates() const {
    std::vector<bool> s;
    for (auto* cp : checkpoints) s.push_back(cp->activeSelf());
    return s;
  }

  GameManager* gm;
  engine::GameObject* passPanel;
  engine::GameObject* failPanel;
  PlayerHandler* handler;
  engine::ParticleSystem* slam;
  std::vector<engine::GameObject*> checkpoints;
};

TEST_F(CourseTest, ShowsOneCheckpointAtATimeAndCompletesOnTheLast) {
  // With one checkpoint the first is also the last, so a single contact has to complete the
  // course.
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    // MakeLevel appends to this list, and the pointers left from the previous round belong to a
    // destroyed level.
    checkpoints.clear();
    Prefs().SetInt("level", 2);
    LevelManger* course = MakeLevel(n);
    EXPECT_EQ(course->totalCheckpoints, n);
    std::vector<bool> expected(static_cast<size_t>(n), false);
    expected[0] = true;
    EXPECT_EQ(ActiveStates(), expected);
    for (int i = 0; i < n; ++i) {
      Enter(checkpoints[static_cast<size_t>(i)]);
      expected.assign(static_cast<size_t>(n), false);
      // After the last checkpoint none is expected to be active.
      if (i + 1 < n) expected[static_cast<size_t>(i + 1)] = true;
      EXPECT_EQ(ActiveStates(), expected) << "after checkpoint " << i;
    }
    EXPECT_TRUE(Logged("levelComplete"));
    EXPECT_EQ(Prefs().GetInt("level"), 3);
    // The number starts at 1 for the first checkpoint and stops at the last: for three checkpoints
    // it goes 1, 2, 3 and does not reach 4.
    EXPECT_EQ(course->currenCheckPoin, n);
    Engine().Destroy(&course->gameObject());
    Step();
    // Without this the second round could pass on the first round's "levelComplete" line.
    ClearLog();
  }
}

TEST_F(CourseTest, LevelPassComesOneScaledSecondAfterTheLastCheckpoint) {
  Prefs().SetInt("level", 2);
  MakeLevel(1);
  Enter(checkpoints[0]);
  // The level is raised in the contact itself, before the wait begins.
  EXPECT_EQ(Prefs().GetInt("level"), 3);
  // The two runs end at 0.95 and 1.05 seconds, just either side of the one second wait.
  RunFor(0.95);
  EXPECT_FALSE(passPanel->activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(passPanel->activeSelf());
  EXPECT_EQ(Engine().time().TimeScale(), 0.0f);
}

TEST_F(CourseTest, APauseInThatSecondDelaysThePanelByItsLength) {
  MakeLevel(1);
  Enter(checkpoints[0]);
  RunFor(0.5);
  Engine().time().SetTimeScale(0);
  RunFor(3);
  Engine().time().SetTimeScale(1);
  // Scaled time is now 0.5 + 0.45 = 0.95 seconds, as the 3 frozen seconds add nothing. The next
  // run takes it to 1.05.
  RunFor(0.45);
  EXPECT_FALSE(passPanel->activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(passPanel->activeSelf());
}

TEST_F(CourseTest, ACrashInThatSecondKeepsTheRaisedLevelAndThePassNeverShows) {
  Prefs().SetInt("level", 4);
  MakeLevel(1);
  Enter(checkpoints[0]);
  RunFor(0.3);
  // The failure arrives while the pass call is still waiting and has to win over it. The level
  // already raised from 4 to 5 is not taken back.
  gm->LevelFail();
  RunFor(5);
  EXPECT_TRUE(failPanel->activeSelf());
  EXPECT_FALSE(passPanel->activeSelf());
  EXPECT_EQ(Prefs().GetInt("level"), 5);
}

TEST_F(CourseTest, SeveralCollidersEnteringOneCheckpointCountOnceAndBurstOnce) {
  LevelManger* course = MakeLevel(3);
  Enter(checkpoints[0]);
  // Stands for another collider of the same plane touching the same checkpoint. The first contact
  // moved the number from 1 to 2; counting this one would make it 3 and hide checkpoint 1 again.
  Enter(checkpoints[0]);
  EXPECT_EQ(course->currenCheckPoin, 2);
  EXPECT_TRUE(checkpoints[1]->activeSelf());
  // Exactly one burst of particles: a repeated contact must not add a second.
  EXPECT_EQ(slam->ParticleCount(), slam->burstCount);
  EXPECT_EQ(slam->transform().Position(), checkpoints[0]->transform().Position());
  EXPECT_EQ(handler->lastCheckpointId, checkpoints[0]->InstanceId());
}

TEST_F(CourseTest, OtherTriggersAreOnlyLogged) {
  LevelManger* course = MakeLevel(2);
  auto* bounds = Create("LevelBounds");
  bounds->SetTag("Bounds");
  bounds->AddComponent<engine::BoxCollider>()->isTrigger = true;
  Enter(bounds);
  EXPECT_TRUE(Logged("LevelBounds"));
  EXPECT_EQ(course->currenCheckPoin, 1);
  EXPECT_EQ(slam->ParticleCount(), 0);
  // The id is still 0, its value before a checkpoint has been entered.
  EXPECT_EQ(handler->lastCheckpointId, 0u);
}

TEST_F(CourseTest, ObstacleIsPlacedAndShownOnlyWhenBothReferencesAreSet) {
  auto* point = Create("ObstaclePoint");
  point->transform().SetPosition({5, 20, 300});
  point->transform().SetEulerAngles({0, 90, 0});
  // The obstacle reference is set in both rounds and the point just in the second, so the first
  // shows that an obstacle without a point stays hidden.
  for (bool withPoint : {false, true}) {
    SCOPED_TRACE(withPoint);
    auto* obstacle = Create("Obstacle");
    obstacle->SetActive(false);
    auto* level = Create("Level");
    level->SetActive(false);
    auto* container = Create("CheckPoints", &level->transform());
    // A bare object is enough here, because this checkpoint is shown but never entered.
    Create("CP", &container->transform())->SetActive(false);
    auto* course = level->AddComponent<LevelManger>();
    course->_obstacle = obstacle;
    if (withPoint) course->_obstaclePoint = point;
    level->SetActive(true);
    Step();
    EXPECT_EQ(course->totalCheckpoints, 1);
    // The course has to start in both rounds, with or without a placed obstacle.
    EXPECT_TRUE(container->transform().Child(0)->gameObject().activeSelf());
    EXPECT_EQ(obstacle->activeSelf(), withPoint);
    if (withPoint) {
      EXPECT_LT(engine::Distance(obstacle->transform().Position(), point->transform().Position()), 1e-4f);
      EXPECT_NEAR(obstacle->transform().EulerAngles().y, 90.0f, 1e-3f);
    }
    Engine().Destroy(level);
    Step();
  }
}

}  // namespace
