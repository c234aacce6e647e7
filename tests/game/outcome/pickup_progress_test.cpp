// Pickups (collected once, spin, growth, removal) and the progress tracker
// (counter, completion by slow-down, hand-over to the next scene).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/tags.h"
#include "outcome/game_progress_tracker.h"
#include "outcome/level_complete_controller.h"
#include "outcome/pickup_sphere.h"
#include "outcome_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/image_effects.h"
#include "platform/scene_io/type_registry.h"  // render headers reflect inline
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/music_controller.h"
#include "ui/pause_controller.h"
#include "world/boid_master.h"

namespace {

using outcome_test::OutcomeFixture;
using Volant::GameProgressTracker;
using Volant::LevelCompleteController;
using Volant::PickupSphere;

// Each test starts in a Level1 scene holding a camera with bloom, a collider tagged as the player
// and an untagged bird. Tests add pickups with MakePickup, step once so they start, then report
// contacts through Enter. The fixture itself listens to the collect event and keeps the tally in
// collects.
class PickupFixture : public OutcomeFixture {
 protected:
  PickupFixture() {
    // A level scene of a three-scene build, so "next" and "last" mean something.
    Engine().scenes().SetBuildList({{0, "Start", ""}, {1, "Level1", ""}, {2, "Level2", ""}});
    // Adds nothing and reports success, so a scene load in these tests goes through and leaves an
    // empty scene.
    Engine().scenes().SetBuilder([](engine::Scene&, const engine::BuildScene&, std::string&) { return true; });
    Engine().scenes().ReplaceWithEmpty("Level1", 1);
    Volant::FuelController::OnFuelLowEvent.Clear();
    PickupSphere::OnCollectEvent += SimpleAction::Of<&PickupFixture::CountCollect>(this);
    // Growth is a static switch. It stays off by default so that scale checks see only the
    // shrinking after a collection.
    PickupSphere::growingEnabled = false;
    bloom = Create("MainCamera")->AddComponent<engine::Bloom>();
    // The resting value that the collection flash starts from (0.3 to 0.5) and must come back to.
    bloom->intensity = 0.3f;
    auto* player = Create("Plane");
    // The tag is what sets this object apart from the bird, which has the same kind of collider.
    player->SetTag(Tags::Player);
    playerCollider = player->AddComponent<engine::BoxCollider>();
    auto* bird = Create("Bird");
    birdCollider = bird->AddComponent<engine::BoxCollider>();
  }
  // The event is static and the handler is bound to this fixture, so leaving it subscribed would
  // call into a destroyed object.
  ~PickupFixture() override { PickupSphere::OnCollectEvent -= SimpleAction::Of<&PickupFixture::CountCollect>(this); }
  void CountCollect() { ++collects; }

  PickupSphere* MakePickup(engine::Transform* parent = nullptr, bool active = true) {
    auto* go = Create("Pickup", parent);
    // Set before any component is added, so a pickup made with active false is inactive from the
    // start and is not in the tracker's total.
    go->SetActive(active);
    go->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto* p = go->AddComponent<PickupSphere>();
    p->ring1 = Create("Ring1", &go->transform());
    p->ring2 = Create("Ring2", &go->transform());
    p->sphere = Create("Sphere", &go->transform());
    return p;
  }
  // Calls the trigger callback directly. No overlap or physics step is needed, so the effects can
  // be checked on the next line.
  void Enter(PickupSphere* p, engine::Collider* c) { engine::ComponentCalls::TriggerEnter(*p, *c); }

  engine::Bloom* bloom;
  engine::Collider* playerCollider;
  engine::Collider* birdCollider;
  int collects = 0;
};

class PickupTest : public PickupFixture {};

TEST_F(PickupTest, CollectedOnceByThePlayerWithSoundFlashAndRemovalASecondLater) {
  auto* host = Create("Flock");
  auto* sound = host->AddComponent<engine::AudioSource>();
  sound->clip = engine::AudioClips::Find("synth:click");
  auto* flock = host->AddComponent<Volant::BoidMaster>();
  // No boids are needed, since the test reads only the flock's neighborDistance.
  flock->spawnCount = 0;
  PickupSphere* p = MakePickup(&host->transform());
  Step();

  Enter(p, birdCollider);
  EXPECT_EQ(collects, 0);
  EXPECT_FALSE(p->IsActivated());

  // The second entry must change nothing: one collection, one event.
  Enter(p, playerCollider);
  Enter(p, playerCollider);
  EXPECT_EQ(collects, 1);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FLOAT_EQ(bloom->intensity, 0.5f);
  EXPECT_FLOAT_EQ(flock->neighborDistance, 250.0f);

  // Half way through the second the pickup is small but its parts still exist. The next run brings
  // the total to 1.05 s, just past the removal.
  RunFor(0.5);
  EXPECT_LT(p->transform().LocalScale().x, 0.2f);  // shrinking
  EXPECT_LT(bloom->intensity, 0.5f);
  EXPECT_TRUE(p->sphere);
  RunFor(0.55);
  EXPECT_TRUE(p->IsDestroyed());
  EXPECT_FALSE(p->sphere);
  EXPECT_FALSE(p->ring1);
  EXPECT_FALSE(p->ring2);
  EXPECT_TRUE(p->IsAlive());
  EXPECT_FLOAT_EQ(bloom->intensity, 0.3f);
}

TEST_F(PickupTest, APauseDelaysTheRemovalByItsLength) {
  PickupSphere* p = MakePickup();
  Step();
  Enter(p, playerCollider);
  RunFor(0.5);
  // The removal counts scaled time. The four paused seconds add nothing, so 0.5 + 0.45 = 0.95 s
  // still leaves the pickup in place and the last 0.1 s takes it to 1.05 s.
  Engine().time().SetTimeScale(0);
  RunFor(4);
  EXPECT_FALSE(p->IsDestroyed());
  Engine().time().SetTimeScale(1);
  RunFor(0.45);
  EXPECT_FALSE(p->IsDestroyed());
  RunFor(0.1);
  EXPECT_TRUE(p->IsDestroyed());
}

TEST_F(PickupTest, RingsSpinAndGrowthStopsOnceTheScaleHasReachedTheMaximum) {
  PickupSphere* p = MakePickup();
  Step();
  // 0.2 s at 150 degrees a second gives 30 degrees. The tolerance of 3 below covers one frame of
  // spin, 150 / 60 = 2.5 degrees.
  RunFor(0.2);
  // ring1 about its x axis, ring2 about its y axis, 150 degrees a second.
  engine::Quaternion r1 = p->ring1->transform().LocalRotation();
  engine::Quaternion r2 = p->ring2->transform().LocalRotation();
  // A rotation leaves its own axis where it was, so an unmoved Right proves that ring1 turns about
  // x. The same holds for Up and ring2.
  EXPECT_LT(engine::Distance(r1 * engine::Vector3::Right(), engine::Vector3::Right()), 1e-4f);
  EXPECT_LT(engine::Distance(r2 * engine::Vector3::Up(), engine::Vector3::Up()), 1e-4f);
  // Up is perpendicular to ring1's axis, so the angle between it and its rotated copy is the whole
  // spin angle. The sign is lost, so direction is not tested.
  float a1 = std::acos(engine::Dot(r1 * engine::Vector3::Up(), engine::Vector3::Up())) * engine::math::kRadToDeg;
  float a2 = std::acos(engine::Dot(r2 * engine::Vector3::Right(), engine::Vector3::Right())) * engine::math::kRadToDeg;
  EXPECT_NEAR(a1, 30.0f, 3.0f);
  EXPECT_NEAR(a2, 30.0f, 3.0f);

  struct Case {
    float start;
    bool grows;
  } cases[] = {{39.99f, true}, {40.0f, false}, {41.0f, false}};
  PickupSphere::growingEnabled = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    p->transform().SetLocalScale({c.start, c.start, c.start});
    RunFor(1);
    float x = p->transform().LocalScale().x;
    if (c.grows) {
      EXPECT_GT(x, 40.0f);
      // The scale is tested before a step is added, not clamped after it. From 39.99 at 0.1 a
      // second the mark is reached in about 0.1 s, and the crossing step can overshoot by up to
      // 0.1 / 60, about 0.0017.
      EXPECT_LT(x, 40.0f + 0.1f / 60.0f + 1e-4f);  // one step past the mark at most
    } else {
      // Exact equality on purpose: a scale at or over the maximum is left untouched, so 41 is not
      // pulled back to 40.
      EXPECT_EQ(x, c.start);
    }
  }
  // Static, so it would otherwise stay on after this test.
  PickupSphere::growingEnabled = false;
}

// Counts its completions and leaves the routine to the base.
class CountingTracker : public GameProgressTracker {
 public:
  // Calling the base keeps the real slow-down and hand-over running while the calls are counted.
  void RegisterLevelComplete() override {
    ++completions;
    GameProgressTracker::RegisterLevelComplete();
  }
  int completions = 0;
};

// Adds what the tracker works with to the pickup scene: a counter display, fuel, gameplay music
// and the level-complete controller. The display starts disabled so that a test can see the first
// collection switch it on.
class ProgressTest : public PickupFixture {
 protected:
  ProgressTest() {
    auto* hud = Create("GamePlayCanvas");
    for (const char* name : {"PickupsCurrent", "PickupsTotal"}) {
      auto* t = Create(name, &hud->transform())->AddComponent<engine::Text>();
      t->SetEnabled(false);
    }
    icon = Create("PickupIcon", &hud->transform())->AddComponent<engine::Image>();
    icon->SetEnabled(false);
    fuel = AddFuel();
    auto* musicObject = Create("Music");
    gameplay = musicObject->AddComponent<engine::AudioSource>();
    gameplay->SetVolume(0.8f);
    // Kept inactive until gameplay is assigned, so the music controller does not come to life with
    // the field unset.
    musicObject->SetActive(false);
    musicObject->AddComponent<Volant::MusicController>()->gameplay = gameplay;
    musicObject->SetActive(true);
    complete = Create("LevelComplete")->AddComponent<LevelCompleteController>();
  }
  CountingTracker* MakeTracker() {
    auto* t = Create("Progress")->AddComponent<CountingTracker>();
    // The tracker takes its total when it starts in this step. Pickups meant to be in the total
    // must be made before this call.
    Step();
    return t;
  }
  engine::Text* TextOf(const char* name) { return Engine().FindObject(name)->GetComponent<engine::Text>(); }

  engine::Image* icon;
  outcome_test::TestFuel* fuel;
  engine::AudioSource* gameplay;
  LevelCompleteController* complete;
};

TEST_F(ProgressTest, CountsAgainstThePickupsPresentAtStartAndShowsTheCounterOnTheFirst) {
  std::vector<PickupSphere*> pickups;
  for (int i = 0; i < 12; ++i) pickups.push_back(MakePickup());
  MakePickup(nullptr, false);  // inactive at start: not in the total
  CountingTracker* tracker = MakeTracker();
  EXPECT_EQ(tracker->PickupsTotal(), 12);
  EXPECT_EQ(TextOf("PickupsTotal")->text(), "12");
  EXPECT_FALSE(icon->enabled());

  Enter(pickups[0], playerCollider);
  for (engine::Graphic* g : std::vector<engine::Graphic*>{icon, TextOf("PickupsCurrent"), TextOf("PickupsTotal")}) {
    EXPECT_TRUE(g->enabled());
    EXPECT_EQ(g->rendererAlpha(), 0.0f);
  }
  EXPECT_EQ(TextOf("PickupsCurrent")->text(), "1");
  RunFor(2.5);
  // The alpha rises evenly over five seconds, so it is 0.5 after 2.5 s. At 5.1 s the fade is over
  // and the value is exactly 1.
  EXPECT_NEAR(icon->rendererAlpha(), 0.5f, 0.02f);
  RunFor(2.6);
  EXPECT_EQ(icon->rendererAlpha(), 1.0f);

  // Ten more make eleven of twelve, one short, so nothing may complete yet.
  for (int i = 1; i < 11; ++i) Enter(pickups[static_cast<size_t>(i)], playerCollider);
  EXPECT_EQ(tracker->completions, 0);
  EXPECT_EQ(TextOf("PickupsCurrent")->text(), "11");
  Enter(pickups[11], playerCollider);
  EXPECT_EQ(tracker->completions, 1);
  EXPECT_FALSE(fuel->enabled());
}

TEST_F(ProgressTest, CompletionSlowsOnRealTimeThenRestoresAndLoadsTheNextScene) {
  PickupSphere* p = MakePickup();
  MakeTracker();
  bloom->threshold = 0.9f;
  engine::Time& time = Engine().time();
  time.SetTimeScale(0.5f);  // completion during slow motion
  Enter(p, playerCollider);
  double start = time.RealTime();
  float lastScale = 0.5f;
  // The ten real seconds are only a stop for the loop if no load is ever requested; the assertion
  // after it then fails.
  while (!Engine().scenes().HasPendingLoad() && time.RealTime() - start < 10) {
    EXPECT_LE(time.TimeScale(), lastScale);
    // The fixed step shrinks with the time scale, 0.01 s at scale 0.5, which keeps the number of
    // physics steps per real second the same.
    EXPECT_NEAR(time.FixedDeltaTime(), 0.02f * time.TimeScale(), 1e-6f);
    lastScale = time.TimeScale();
    Step();
  }
  ASSERT_TRUE(Engine().scenes().HasPendingLoad());
  // An exponential decay at 0.5 per second falls to a tenth after 2.303 / 0.5, about 4.6 s.
  // Running on scaled time would take far longer, as the clock itself is slowing.
  EXPECT_NEAR(time.RealTime() - start, std::log(10.0) / 0.5, 0.15);
  // Normal time is already back when the load is requested, so the next scene does not start
  // slowed.
  EXPECT_EQ(time.TimeScale(), 1.0f);
  EXPECT_EQ(time.FixedDeltaTime(), 0.02f);
  // The collected pickup eases the bloom back to its own start value at the
  // same time, so the routine's brightening only wins part of the way.
  EXPECT_GT(bloom->intensity, 1.0f);
  EXPECT_LT(bloom->threshold, 0.5f);
  EXPECT_LT(gameplay->volume(), 0.1f);
  // The request is carried out in the following frame, moving from build index 1 to 2.
  Step();
  EXPECT_EQ(Engine().ActiveScene().buildIndex(), 2);
}

TEST_F(ProgressTest, LaterPickupsCountAndEveryCollectionAtOrPastTheTotalCompletesAgain) {
  PickupSphere* counted = MakePickup();
  CountingTracker* tracker = MakeTracker();
  PickupSphere* late1 = MakePickup();
  PickupSphere* late2 = MakePickup();
  Step();
  // The total is 1, fixed before the late pickups existed. The first late one makes 1 of 1 and
  // completes, the second makes 2 of 1 and completes again, although the counted pickup is still
  // untouched.
  Enter(late1, playerCollider);
  EXPECT_EQ(tracker->completions, 1);
  Enter(late2, playerCollider);
  EXPECT_EQ(tracker->completions, 2);
  EXPECT_FALSE(counted->IsActivated());
  // A disabled tracker still counts.
  tracker->SetEnabled(false);
  Enter(counted, playerCollider);
  EXPECT_EQ(tracker->PickupsCollected(), 3);
}

TEST_F(ProgressTest, HandOverRestartsTheSceneOrRefusesToLeaveTheLastOne) {
  complete->restartCurrentScene = true;
  complete->HandleLevelComplete();
  Step();
  EXPECT_EQ(Engine().ActiveScene().name(), "Level1");
  EXPECT_EQ(Engine().ActiveScene().buildIndex(), 1);

  // Index 2 is the last of the three scenes. The replacement is empty, so the pause and
  // level-complete objects are made anew.
  Engine().scenes().ReplaceWithEmpty("Level2", 2);
  auto* pauseObject = Create("Pause");
  auto* pause = pauseObject->AddComponent<Volant::PauseController>();
  bool paused = false;
  struct Listener {
    bool* flag;
    void On() { *flag = true; }
  } listener{&paused};
  Volant::PauseController::OnPauseEvent += SimpleAction::Of<&Listener::On>(&listener);
  auto* last = Create("LevelComplete")->AddComponent<LevelCompleteController>();
  Step();
  last->HandleLevelComplete();
  // The listener lives on this test's stack and the event is static, so it has to be removed
  // before the test returns.
  Volant::PauseController::OnPauseEvent -= SimpleAction::Of<&Listener::On>(&listener);
  EXPECT_FALSE(Engine().scenes().HasPendingLoad());
  EXPECT_TRUE(paused);
  EXPECT_TRUE(Logged("VOLANT: Trying to load next scene from the last scene."));
  (void)pause;
}

}  // namespace
