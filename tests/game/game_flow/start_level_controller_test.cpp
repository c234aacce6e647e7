// StartLevelController: the start-of-level timeline after the play event,
// the camera move, pauses during it, playOnStart, and missing partners.
#include "game_flow/start_level_controller.h"

#include <gtest/gtest.h>

#include "flight/airplane_user_control.h"
#include "outcome/pickup_sphere.h"
#include "platform/rigs/follow_camera_rig.h"
#include "support/engine_fixture.h"
#include "ui/menu_fade_in_controller.h"
#include "ui/pause_controller.h"
#include "ui/ui_events_publisher.h"

namespace {

using engine::Vector3;
using Volant::StartLevelController;

// Counts plays from a free function, because the listener is bound without an object. SetUp sets
// it back to 0 for each test.
int plays = 0;
void CountPlay() {
  ++plays;
}

class StartLevelControllerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // This flag is static, and tests that run the sequence to its end leave it true. It is cleared
    // before and after each test so that the next one does not start with growth already on.
    Volant::PickupSphere::growingEnabled = false;
    plays = 0;
    Volant::UIEventsPublisher::OnPlayEvent += SimpleAction::Of<&CountPlay>();
  }
  void TearDown() override {
    // The event is static and outlives the fixture, so the listener added in SetUp has to be taken
    // off again.
    Volant::UIEventsPublisher::OnPlayEvent -= SimpleAction::Of<&CountPlay>();
    Volant::PickupSphere::growingEnabled = false;
    test::EngineFixture::TearDown();
  }

  // A level scene in code: the plane with its (disabled) pilot input, the
  // disabled rig with its pivot, a disabled pause controller, the main menu,
  // the play event's publisher and the controller itself.
  void Build(bool withPilot = true, bool withRig = true, bool playOnStart = false) {
    auto* plane = Create("Plane");
    if (withPilot) {
      pilot = plane->AddComponent<Volant::AirplaneUserControl>();
      // The pilot, the rig and the pause controller all start disabled, so finding one enabled
      // later shows which part of the sequence has run.
      pilot->SetEnabled(false);
    }
    if (withRig) {
      auto* rigObject = Create("CameraRig");
      rig = rigObject->AddComponent<engine::FollowCameraRig>();
      // A turn speed of 2 is what the camera move has to return to after the controller has set it
      // to 0.
      rig->SetTurnSpeed(2.0f);
      rig->SetEnabled(false);
      pivot = Create("Pivot", &rigObject->transform());
      pivot->transform().SetLocalPosition({5, 1, 5});
    }
    pausePanel = Create("PausePanel");
    pausePanel->SetActive(false);
    pause = Create("Pause")->AddComponent<Volant::PauseController>();
    pause->pausePanelObject = pausePanel;
    pause->SetEnabled(false);
    mainMenu = Create("MainMenu");
    Create("MenuFade")->AddComponent<Volant::MenuFadeInController>()->mainMenu = mainMenu;
    publisher = Create("Publisher")->AddComponent<Volant::UIEventsPublisher>();
    auto* go = Create("LevelStart");
    // The controller is created last and on an inactive object. Its partners then exist when it
    // looks for them, and playOnStart is set before its start-up code reads it.
    go->SetActive(false);
    controller = go->AddComponent<StartLevelController>();
    controller->playOnStart = playOnStart;
    go->SetActive(true);
    Step();
  }
  double Now() const { return const_cast<StartLevelControllerTest*>(this)->Engine().time().GameTime(); }
  // Runs on scaled time, so a pause stretches the wait. The slack of 1e-9 absorbs rounding in the
  // summed frame times, which could otherwise cost one extra frame.
  void RunScaledUntil(double t) {
    RunUntil([&] { return Now() >= t - 1e-9; }, 120.0);
  }

  Volant::AirplaneUserControl* pilot = nullptr;
  engine::FollowCameraRig* rig = nullptr;
  engine::GameObject* pivot = nullptr;
  engine::GameObject* pausePanel = nullptr;
  Volant::PauseController* pause = nullptr;
  engine::GameObject* mainMenu = nullptr;
  Volant::UIEventsPublisher* publisher = nullptr;
  StartLevelController* controller = nullptr;
};

// The turn speed goes from 2 to 0 before any play event, while the rig itself stays disabled.
TEST_F(StartLevelControllerTest, NothingMovesBeforePlayAndTheCameraDoesNotTurn) {
  Build();
  RunFor(5.0);
  EXPECT_FALSE(controller->levelStarted());
  EXPECT_EQ(rig->TurnSpeed(), 0.0f);
  EXPECT_FALSE(rig->enabled());
  EXPECT_FALSE(pilot->enabled());
  EXPECT_FALSE(pause->enabled());
  EXPECT_TRUE(mainMenu->activeSelf());
  EXPECT_EQ(pivot->transform().LocalPosition(), (Vector3{5, 1, 5}));
}

// The menu gives way to the rig 3 s after play, the pilot gets control at 5 s and pickups start
// growing at 7 s. The checks sit 0.05 s either side of each change, which leaves room for the
// length of a frame. Only the pause controller is switched on at once.
TEST_F(StartLevelControllerTest, PlayRunsTheSequenceOnItsTimeline) {
  Build();
  RunFor(1.0);
  publisher->PublishPlay();
  const double t0 = Now();
  EXPECT_TRUE(controller->levelStarted());
  EXPECT_TRUE(pause->enabled());

  struct Check {
    double at;
    bool menuShown, rigOn, pilotOn, growing;
  } timeline[] = {
      {0.05, true, false, false, false}, {2.95, true, false, false, false}, {3.05, false, true, false, false},
      {4.95, false, true, false, false}, {5.05, false, true, true, false},  {6.95, false, true, true, false},
      {7.05, false, true, true, true},
  };
  for (const Check& c : timeline) {
    // Each time is measured from t0 and not from the previous row, so errors do not add up. The
    // rows must stay in rising order, because the clock cannot go back.
    RunScaledUntil(t0 + c.at);
    SCOPED_TRACE(testing::Message() << "at +" << c.at << " s");
    EXPECT_EQ(mainMenu->activeSelf(), c.menuShown);
    EXPECT_EQ(rig->enabled(), c.rigOn);
    EXPECT_EQ(pilot->enabled(), c.pilotOn);
    EXPECT_EQ(Volant::PickupSphere::growingEnabled, c.growing);
  }
}

TEST_F(StartLevelControllerTest, CameraMoveEasesTurnSpeedAndPivotAndEndsExactly) {
  Build();
  controller->cameraPivotFinalPosition = {0, 10, -15};
  publisher->PublishPlay();
  const double t0 = Now();
  // The clock gains 0.14 per second from 3 s after play, so it reaches 0.5 after about 3.57 s.
  RunScaledUntil(t0 + 3.0 + 1.0 / 0.14 * 0.5);  // halfway through the un-eased clock
  EXPECT_NEAR(rig->TurnSpeed(), 1.0f, 0.05f);   // smooth step of 0.5 is 0.5
  Vector3 mid = pivot->transform().LocalPosition();
  // The midpoints follow from the path (5, 1, 5) to (0, 10, -15): 2.5, 5.5 and -5. The tolerance
  // for z is wider because that axis covers the longest distance, 20 units.
  EXPECT_NEAR(mid.x, 2.5f, 0.15f);
  EXPECT_NEAR(mid.y, 5.5f, 0.15f);
  EXPECT_NEAR(mid.z, -5.0f, 0.3f);
  // At 6.6 s the clock stands at 0.924, whose smooth step is about 0.98, so the turn speed is near
  // 1.97 and still short of 2.
  RunScaledUntil(t0 + 3.0 + 6.6);
  EXPECT_LT(rig->TurnSpeed(), 2.0f);  // still easing (about 9.72 s after play)
  EXPECT_NE(pivot->transform().LocalPosition(), (Vector3{0, 10, -15}));
  // At 6.85 s the clock is only at 0.959, with a smooth step of about 0.995. Exact equality here
  // means that the move ends by assigning its final values before the clock gets to 1.
  RunScaledUntil(t0 + 3.0 + 6.85);
  EXPECT_EQ(rig->TurnSpeed(), 2.0f);
  EXPECT_EQ(pivot->transform().LocalPosition(), (Vector3{0, 10, -15}));
}

// One second passes before the pause and 1.9 s after it, 2.9 s in scaled time, so the menu is
// still up. Another 0.2 s crosses the 3 s mark. The ten real seconds in between count for nothing.
TEST_F(StartLevelControllerTest, PauseDuringTheSequenceDelaysTheRest) {
  Build();
  publisher->PublishPlay();
  RunFor(1.0);
  Engine().time().SetTimeScale(0.0f);
  RunFor(10.0);  // real time passes, scaled time does not
  EXPECT_TRUE(mainMenu->activeSelf());
  EXPECT_FALSE(rig->enabled());
  Engine().time().SetTimeScale(1.0f);
  RunFor(1.9);
  EXPECT_TRUE(mainMenu->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(mainMenu->activeSelf());
}

// Marking the level as started and enabling the pause controller happen inside the play event
// itself, so they work at time scale 0. Whatever follows a wait does not.
TEST_F(StartLevelControllerTest, PlayWhileFrozenStartsTheLevelButWaitsForTime) {
  Build();
  Engine().time().SetTimeScale(0.0f);
  publisher->PublishPlay();
  EXPECT_TRUE(controller->levelStarted());
  EXPECT_TRUE(pause->enabled());
  RunFor(5.0);
  EXPECT_TRUE(mainMenu->activeSelf());
  EXPECT_FALSE(pilot->enabled());
}

TEST_F(StartLevelControllerTest, PlayOnStartRunsThroughInAFewFramesAndAnnouncesPlayOnce) {
  Build(true, true, true);
  // Build has run one frame by now, and in it the controller has announced play itself.
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(controller->levelStarted());
  Step(5);
  EXPECT_FALSE(mainMenu->activeSelf());
  EXPECT_TRUE(pilot->enabled());
  EXPECT_TRUE(Volant::PickupSphere::growingEnabled);
  // The count rises to 2 because CountPlay still listens.
  publisher->PublishPlay();  // not subscribed: a later play does not restart it
  EXPECT_EQ(plays, 2);
}

TEST_F(StartLevelControllerTest, MissingPilotOrRigDisablesTheControllerWithAWarning) {
  struct Case {
    bool pilot, rig;
    const char* warning;
  } cases[] = {
      {false, true, "VOLANT StartLevelSequence: an AeroplaneUserControl component is missing in the scene"},
      {true, false, "VOLANT StartLevelSequence: the camera rig cannot be found in the scene"},
  };
  for (const Case& c : cases) {
    // Takes the previous case's objects away, so the controller cannot find a leftover pilot or
    // rig.
    Engine().scenes().ReplaceWithEmpty();
    ClearLog();
    // The number is taken before Build and includes CountPlay. Finding it unchanged afterwards
    // shows that the controller kept no subscription of its own.
    int subscribers = Volant::UIEventsPublisher::OnPlayEvent.SubscriberCount();
    // Build assigns rig only when it creates one. Without this line the second case would keep a
    // pointer to the first case's removed rig.
    rig = nullptr;
    Build(c.pilot, c.rig);
    EXPECT_TRUE(Logged(c.warning)) << c.warning;
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(Volant::UIEventsPublisher::OnPlayEvent.SubscriberCount(), subscribers);
    if (rig) {
      // The speed is still the 2 set in Build, so the missing pilot is noticed before the
      // controller sets the turn speed to 0.
      EXPECT_EQ(rig->TurnSpeed(), 2.0f);  // untouched
    }
    publisher->PublishPlay();
    RunFor(6.0);
    EXPECT_FALSE(controller->levelStarted());
  }
}

TEST_F(StartLevelControllerTest, PlaneWithoutPilotAtHandOverLogsAnErrorAndSkipsGrowth) {
  Build();
  publisher->PublishPlay();
  // Four seconds lie between the camera start at 3 s and the hand-over at 5 s, so the pilot
  // vanishes after the start-up check has passed.
  RunFor(4.0);
  Engine().Destroy(pilot);
  // Runs to 9 s, past the 7 s mark where growth would normally begin.
  RunFor(5.0);
  EXPECT_TRUE(Logged("Can't find AirplaneUserControl component on the airplane."));
  EXPECT_FALSE(Volant::PickupSphere::growingEnabled);
}

TEST_F(StartLevelControllerTest, ADestroyedControllerIgnoresPlayAndLeavesTheEvent) {
  Build();
  int subscribers = Volant::UIEventsPublisher::OnPlayEvent.SubscriberCount();
  Engine().Destroy(&controller->gameObject());
  Step();
  // Exactly one listener leaves, the controller's own, while CountPlay stays subscribed.
  EXPECT_EQ(Volant::UIEventsPublisher::OnPlayEvent.SubscriberCount(), subscribers - 1);
  publisher->PublishPlay();
  RunFor(6.0);
  EXPECT_FALSE(pilot->enabled());
}

}  // namespace
