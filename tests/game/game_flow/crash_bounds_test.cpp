// Crash and level bounds on the plane: hit and crash thresholds with their
// clips, camera noise and trails; bound volumes counted, the flash, the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/tags.h"
#include "flight/airplane_trails.h"
#include "game_flow/crash_controller.h"
#include "game_flow/game_manager.h"
#include "game_flow/level_brounds_tracker.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/render/image_effects.h"
#include "platform/render/trail_renderer.h"
#include "platform/rigs/start_pose_resetter.h"
#include "platform/scene_io/type_registry.h"  // render headers reflect inline
#include "support/engine_fixture.h"

namespace {

using Volant::CrashController;
using Volant::LevelBroundsTracker;

// The plane with its sound source, trails, a camera with bloom and film grain,
// and a game manager with a level-failed panel.
class PlaneFixture : public test::EngineFixture {
 protected:
  PlaneFixture() {
    auto* gmObject = Create("GameManager");
    // The manager joins an inactive object so that _levelFail is set before SetActive(true) lets
    // its start-up code run.
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<GameManager>();
    failPanel = Create("LevelFailed");
    failPanel->SetActive(false);
    gm->_levelFail = failPanel;
    gmObject->SetActive(true);

    auto* camera = Create("MainCamera");
    bloom = camera->AddComponent<engine::Bloom>();
    // These two values come back in the bounds tests, first as the tracker's defaults and then as
    // the exact values the flash must return to.
    bloom->intensity = 0.6f;
    bloom->threshold = 0.85f;
    grain = camera->AddComponent<engine::FilmGrain>();
    // The grain starts off, so finding it enabled later means that a hit switched the camera noise
    // on.
    grain->SetEnabled(false);

    plane = Create("Plane");
    plane->SetTag(Tags::Player);
    // The bounds tests compare the plane with this position after a reset, so a change here has to
    // be made there too.
    plane->transform().SetPosition({0, 0.55f, 0});
    source = plane->AddComponent<engine::AudioSource>();
    // The trail hangs below a container of its own. The tests can therefore check two separate
    // effects: the points being cleared and the container being deactivated.
    auto* container = Create("Trails", &plane->transform());
    trail = Create("WingTip", &container->transform())->AddComponent<engine::TrailRenderer>();
    trails = plane->AddComponent<Volant::AirplaneTrails>();
    trails->trailsContainer = container;
  }

  // Leaves a few points in the trail.
  void Fly(int frames) {
    // The plane moves 2 units before each frame, because a trail gains points only while its
    // object travels.
    for (int i = 0; i < frames; ++i) {
      plane->transform().Translate({0, 0, 2});
      Step();
    }
  }
  // Returns the clips started since the last ClearPlayed, in the order they began. Comparing the
  // whole list also catches a clip that is repeated, extra or out of order.
  std::vector<std::string> Played() {
    std::vector<std::string> clips;
    for (const auto& r : engine::AudioSystem::Of(Engine()).NullBackend()->Records())
      if (r.op == "start") clips.push_back(r.clip);
    return clips;
  }
  void ClearPlayed() { engine::AudioSystem::Of(Engine()).NullBackend()->ClearRecords(); }

  GameManager* gm;
  engine::GameObject* failPanel;
  engine::Bloom* bloom;
  engine::FilmGrain* grain;
  engine::GameObject* plane;
  engine::AudioSource* source;
  engine::TrailRenderer* trail;
  Volant::AirplaneTrails* trails;
};

class CrashTest : public PlaneFixture {
 protected:
  CrashTest() {
    crash = plane->AddComponent<CrashController>();
    // The case table expects the clip in `crash` for a hit and the clip in `hit` for a crash.
    // Exchanging the two assignments would fail each row that plays a sound.
    crash->crash = engine::AudioClips::Find("synth:click");
    crash->hit = engine::AudioClips::Find("synth:level-fail");
    building = Create("Building");
    platform = Create("TakeOffPlatform");
    platform->SetTag(Tags::TakeOffPlatform);
    Fly(5);
  }
  // Calls the collision handler directly, without a physics step. The direction has length 1 (0.36
  // + 0.64), so an impulse of 7 becomes (4.2, 0, -5.6), again of magnitude 7.
  void Impact(float impulse, engine::GameObject* other) {
    engine::Collision c;
    c.gameObject = other;
    c.impulse = engine::Vector3{0.6f, 0.0f, -0.8f} * impulse;  // magnitude `impulse`
    engine::ComponentCalls::CollisionEnter(*crash, c);
  }

  CrashController* crash;
  engine::GameObject* building;
  engine::GameObject* platform;
};

// Walks through both thresholds. Above 5 a building gives a hit, and above 10 any of the two
// objects gives a crash. The platform suppresses only the hit, so 12 against it still crashes
// while 7 does nothing.
TEST_F(CrashTest, ImpulsesAgainstBuildingsAndThePlatform) {
  struct Case {
    const char* name;
    float impulse;
    bool onPlatform;
    bool hit;
    bool crashed;
  } cases[] = {
      {"4: nothing", 4, false, false, false},
      {"exactly 5: nothing (strict)", 5, false, false, false},
      {"7: a hit", 7, false, true, false},
      {"exactly 10: a hit, no crash (strict)", 10, false, true, false},
      {"12 against a building: hit then crash", 12, false, true, true},
      {"12 against the platform: crash without the hit", 12, true, false, true},
      {"7 against the platform: nothing", 7, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPlayed();
    // A crash in an earlier row has cleared the trail and switched its container off. Both are
    // restored here, and the assertion below makes sure there are points to lose; otherwise an
    // empty trail after the impact would prove nothing.
    trails->ActivateTrails();
    Fly(3);
    ASSERT_GT(trail->PointCount(), 0);
    // The panel and the time scale also keep the result of a crash, so they are put back before
    // the next impact.
    failPanel->SetActive(false);
    Engine().time().SetTimeScale(1);

    Impact(c.impulse, c.onPlatform ? platform : building);

    std::vector<std::string> expected;
    if (c.hit) expected.push_back("synth:click");
    if (c.crashed) expected.push_back("synth:level-fail");
    EXPECT_EQ(Played(), expected);
    // The noise belongs to the hit and not to the crash: the row with 12 against the platform
    // expects a crash with the grain still off.
    EXPECT_EQ(grain->enabled(), c.hit);
    EXPECT_EQ(trail->PointCount() == 0, c.crashed);
    EXPECT_EQ(trails->trailsContainer->activeSelf(), !c.crashed);
    EXPECT_EQ(failPanel->activeSelf(), c.crashed);
    EXPECT_EQ(Engine().time().TimeScale(), c.crashed ? 0.0f : 1.0f);
    // A crash leaves the time scale at 0. It returns to 1 before the wait, so that game time moves
    // again while the noise runs out.
    Engine().time().SetTimeScale(1);
    RunFor(1.1);  // the noise ends
    EXPECT_FALSE(grain->enabled());
  }
}

// A second hit does not extend the noise. With hits at 0 and 0.5 s, the grain is on at 0.95 s and
// off at 1.05 s. The last check at 1.65 s lies past 1.5 s, where a timer started by the second hit
// would have ended, so it also shows that nothing turns the grain back on.
TEST_F(CrashTest, CameraNoiseEndsOneSecondAfterTheFirstOfTwoHits) {
  Impact(7, building);
  RunFor(0.5);
  Impact(7, building);
  RunFor(0.45);
  EXPECT_TRUE(grain->enabled());
  RunFor(0.1);
  EXPECT_FALSE(grain->enabled());
  RunFor(0.6);
  EXPECT_FALSE(grain->enabled());
}

// The hit looks at whether the source is enabled and stays quiet without a log entry. An impulse
// of 12 also passes the hit threshold, yet just one problem is logged, and that one comes from the
// crash clip. The refused clip does not stop the rest of the crash, so the panel still opens.
TEST_F(CrashTest, ADisabledSourceSilencesTheHitButTheCrashStillTriesItsClip) {
  source->SetEnabled(false);
  ClearLog();
  Impact(7, building);
  EXPECT_TRUE(Problems().empty());
  Impact(12, building);
  // The crash asks the source regardless; the audio layer refuses a disabled one.
  ASSERT_EQ(Problems().size(), 1u);
  EXPECT_NE(Problems()[0].find("one-shot"), std::string::npos);
  EXPECT_TRUE(failPanel->activeSelf());
}

TEST_F(CrashTest, NoFilmGrainLeavesTheHitWithItsSoundOnly) {
  // The grain shares the camera object with the bloom, so both go. The frame that follows lets the
  // destruction take effect before the impact.
  Engine().Destroy(&grain->gameObject());
  Step();
  ClearPlayed();
  Impact(7, building);
  EXPECT_EQ(Played(), std::vector<std::string>{"synth:click"});
}

class BoundsTest : public PlaneFixture {
 protected:
  BoundsTest() {
    resetter = plane->AddComponent<engine::StartPoseResetter>();
    tracker = plane->AddComponent<LevelBroundsTracker>();
    // The tracker picks its volumes by this tag, so the string must match the one given to the two
    // volumes below.
    tracker->levelBoundsTag = "LevelBounds";
    tracker->resetSound = engine::AudioClips::Find("synth:revive");
    for (const char* name : {"BoundsRunway", "BoundsCourse"}) {
      auto* v = Create(name);
      v->SetTag("LevelBounds");
      v->AddComponent<engine::BoxCollider>()->isTrigger = true;
      volumes.push_back(v->GetComponent<engine::Collider>());
    }
    // This trigger carries no bounds tag. Entering or leaving it must not change the count.
    auto* other = Create("Pickup");
    other->AddComponent<engine::BoxCollider>()->isTrigger = true;
    otherTrigger = other->GetComponent<engine::Collider>();
    Step();
  }
  // Enter and Exit hand the event straight to the tracker, so a test chooses the order of entries
  // and exits whatever the plane's position is.
  void Enter(engine::Collider* c) { engine::ComponentCalls::TriggerEnter(*tracker, *c); }
  void Exit(engine::Collider* c) { engine::ComponentCalls::TriggerExit(*tracker, *c); }
  // Three frames of 2 units take z from 900 to 906. A later z above 800 therefore means that the
  // plane has not been reset yet, and the flight also leaves trail points to be cleared.
  void FlyAway() {
    plane->transform().SetPosition({300, 50, 900});
    Fly(3);
  }

  engine::StartPoseResetter* resetter;
  LevelBroundsTracker* tracker;
  std::vector<engine::Collider*> volumes;
  engine::Collider* otherTrigger;
};

// The count goes from 0 to 2 on entry, ignores the untagged trigger, falls to 1 and then to 0.
// Only the step to 0 starts the reset, so flying from one overlapping volume into the next has no
// effect.
TEST_F(BoundsTest, OverlappingVolumesResetOnlyWhenTheLastOneIsLeft) {
  EXPECT_FLOAT_EQ(tracker->DefaultBloomIntensity(), 0.6f);
  EXPECT_FLOAT_EQ(tracker->DefaultBloomThreshold(), 0.85f);
  Enter(volumes[0]);
  Enter(volumes[1]);
  Enter(otherTrigger);
  EXPECT_EQ(tracker->CurrentSensorsCount(), 2);
  FlyAway();
  ClearPlayed();

  Exit(volumes[0]);
  Exit(otherTrigger);
  EXPECT_EQ(tracker->CurrentSensorsCount(), 1);
  // Five frames pass so that a reset begun by the first exit would show up as a sound or a changed
  // bloom.
  Step(5);
  EXPECT_TRUE(Played().empty());
  EXPECT_FLOAT_EQ(bloom->intensity, 0.6f);

  Exit(volumes[1]);
  // No frame runs between the exit and these checks, so the sound, the cleared trail and the
  // hidden container must all happen inside the exit call.
  EXPECT_EQ(Played(), std::vector<std::string>{"synth:revive"});
  EXPECT_EQ(trail->PointCount(), 0);
  EXPECT_FALSE(trails->trailsContainer->activeSelf());

  // Flash up over about 1.5 s, then the reset, then the fade back.
  RunFor(1.4);
  // At 1.4 s the intensity has climbed from 0.6 past 2 and the threshold has dropped from 0.85
  // below 0.2, while the plane is still far away. The move back must wait until the flash is near
  // its peak.
  EXPECT_GT(bloom->intensity, 2.0f);
  EXPECT_LT(bloom->threshold, 0.2f);
  EXPECT_GT(plane->transform().Position().z, 800);
  RunFor(0.2);
  EXPECT_LT(engine::Distance(plane->transform().Position(), {0, 0.55f, 0}), 1e-4f);
  RunFor(1.0);
  // At 2.6 s both values are compared exactly, so the fade has to end on the stored defaults and
  // not merely close to them.
  EXPECT_EQ(bloom->intensity, 0.6f);
  EXPECT_EQ(bloom->threshold, 0.85f);
  // Only entries and exits move the count; nothing failed.
  EXPECT_EQ(tracker->CurrentSensorsCount(), 0);
  EXPECT_FALSE(failPanel->activeSelf());
  EXPECT_EQ(Engine().time().TimeScale(), 1.0f);
}

// With the camera gone there is no flash to wait for, and a single frame after the exit is enough
// for the plane to be back at its start.
TEST_F(BoundsTest, WithoutBloomThePlaneIsResetAtOnce) {
  Engine().Destroy(&bloom->gameObject());
  Step();
  Enter(volumes[0]);
  FlyAway();
  Exit(volumes[0]);
  Step();
  EXPECT_LT(engine::Distance(plane->transform().Position(), {0, 0.55f, 0}), 1e-4f);
}

TEST_F(BoundsTest, WithoutAResetterTheFlashRunsAndThePlaneStays) {
  // Only the resetter component is destroyed; the plane and its tracker stay.
  Engine().Destroy(resetter);
  Step();
  Enter(volumes[0]);
  FlyAway();
  engine::Vector3 away = plane->transform().Position();
  Exit(volumes[0]);
  // Three seconds outlast the rise and the fade, so the flash is over when the position and the
  // bloom are compared.
  RunFor(3);
  EXPECT_EQ(plane->transform().Position(), away);
  EXPECT_EQ(bloom->intensity, 0.6f);
}

// Separates what the exit does itself from what runs on scaled time. The sound and the trail do
// not wait for the pause to end, but the bloom and the plane's return do.
TEST_F(BoundsTest, LeavingWhilePausedPlaysAndClearsAtOnceButTheFlashWaits) {
  Enter(volumes[0]);
  FlyAway();
  ClearPlayed();
  Engine().time().SetTimeScale(0);
  Exit(volumes[0]);
  EXPECT_EQ(Played(), std::vector<std::string>{"synth:revive"});
  EXPECT_EQ(trail->PointCount(), 0);
  float first = bloom->intensity;  // the first pass runs inside the exit
  // Two real seconds would be enough for the whole rise if it ignored the time scale, so an
  // unchanged intensity shows that it does not.
  RunFor(2);
  EXPECT_EQ(bloom->intensity, first);
  EXPECT_GT(plane->transform().Position().z, 800);
  Engine().time().SetTimeScale(1);
  RunFor(1.0);
  EXPECT_GT(bloom->intensity, 1.5f);
}

}  // namespace
