// The soak runner's invariants: each breaks on the fault it names and holds
// on a healthy engine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/monkey_invariants.h"
#include "platform/scene_io/type_registry.h"
#include "support/engine_fixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Carries a number, a text and a list of numbers, so one component can break the field check in
// three ways. The default values are healthy ones, and a fresh Gauge serves below as the source
// for repairs.
class Gauge : public engine::Behaviour {
 public:
  float level = 0.5f;
  std::string label = "50 %";
  std::vector<float> history{1, 2};
  // The field names given here appear in the check's messages, as in "InvariantGauge.history: item
  // 1".
  static void Reflect(engine::TypeBuilder<Gauge>& t) {
    t.Field("level", &Gauge::level).Field("label", &Gauge::label).Field("history", &Gauge::history);
    t.ReadOnly("twice", [](const Gauge& g) { return g.level * 2; });
  }
};

// A stand-in for the game's process-wide events.
struct FakeEvent {
  std::string name;
  int subscribers = 0;
  int dead = 0;
  // The list is a function-local static shared by the whole process and holds plain pointers. A
  // test that puts a local event in it must clear it before that event goes out of scope.
  static std::vector<FakeEvent*>& List() {
    static std::vector<FakeEvent*> all;
    return all;
  }
  static const std::vector<FakeEvent*>& All() { return List(); }
  const std::string& Name() const { return name; }
  int SubscriberCount() const { return subscribers; }
  int DeadSubscriberCount() const { return dead; }
};

class InvariantsTest : public test::EngineFixture {
 protected:
  // Messages use this registered name and not the C++ class name, so the expected texts below
  // depend on it.
  void SetUp() override { engine::TypeRegistry::Instance().Add<Gauge>("InvariantGauge"); }
  Gauge* AddGauge(const std::string& name) { return Create(name)->AddComponent<Gauge>(); }
};

// Each bad value is repaired before the next is planted, so a message can only come from the
// newest fault. The child hangs under a parent to show that the object is named by its full path.
TEST_F(InvariantsTest, NonFinitePosesBreakFinitePose) {
  engine::GameObject* parent = Create("Parent");
  engine::GameObject* child = Create("Child", &parent->transform());
  Step();
  EXPECT_EQ(engine::CheckFinitePoses(Engine()), "");
  child->transform().SetLocalPosition({0, kNaN, 0});
  EXPECT_NE(engine::CheckFinitePoses(Engine()).find("object 'Parent/Child' local position"), std::string::npos);
  child->transform().SetLocalPosition({0, 0, 0});
  parent->transform().SetLocalScale({1, kInf, 1});
  EXPECT_NE(engine::CheckFinitePoses(Engine()).find("object 'Parent' local scale"), std::string::npos);
  parent->transform().SetLocalScale({1, 1, 1});
  parent->transform().SetLocalRotation({kNaN, 0, 0, 1});
  EXPECT_NE(engine::CheckFinitePoses(Engine()).find("object 'Parent' local rotation"), std::string::npos);
}

TEST_F(InvariantsTest, NonFiniteFieldsAndNumbersShownAsTextBreakFiniteValue) {
  Gauge* g = AddGauge("Fuel");
  Step();
  EXPECT_EQ(engine::CheckFiniteFields(Engine()), "");
  struct Case {
    std::function<void(Gauge&)> spoil;
    const char* where;
  };
  const Case cases[] = {
      {[](Gauge& x) { x.level = kNaN; }, "InvariantGauge.level"},
      {[](Gauge& x) { x.history[1] = -kInf; }, "InvariantGauge.history: item 1"},
      {[](Gauge& x) { x.label = "nan %"; }, "InvariantGauge.label"},
      {[](Gauge& x) { x.label = "Speed: -inf"; }, "InvariantGauge.label"},
  };
  for (const Case& c : cases) {
    // Only lends its default values: after each case the spoiled fields are copied back from it,
    // so history, for instance, returns to {1, 2} and the next case starts clean.
    Gauge healthy;
    c.spoil(*g);
    EXPECT_NE(engine::CheckFiniteFields(Engine()).find(std::string("object 'Fuel' ") + c.where), std::string::npos)
        << c.where << " → " << engine::CheckFiniteFields(Engine());
    g->level = healthy.level;
    g->label = healthy.label;
    g->history = healthy.history;
  }
  // Words that merely contain the letters are not numbers.
  g->label = "Infinite skies, nanny";
  EXPECT_EQ(engine::CheckFiniteFields(Engine()), "");
  // A hidden panel is neither simulated nor seen: its values count once shown.
  g->level = kNaN;
  g->gameObject().SetActive(false);
  // The level is still NaN here, so the clean result comes from the inactive object alone. No
  // frame runs between the SetActive calls and the checks, which therefore have to read the active
  // state at the moment of the call.
  EXPECT_EQ(engine::CheckFiniteFields(Engine()), "");
  g->gameObject().SetActive(true);
  EXPECT_NE(engine::CheckFiniteFields(Engine()), "");
}

TEST_F(InvariantsTest, TheFieldSweepFindsABadValueWithinItsFrames) {
  for (int i = 0; i < 40; ++i) AddGauge("G" + std::to_string(i));
  Gauge* last = AddGauge("Last");
  Step();
  last->level = kNaN;
  // The sweep spreads its work over 15 calls. With 41 gauges, taking one object per call would
  // reach only 15 of them, so a call has to cover several for "Last" to be found in time.
  engine::InvariantCheck sweep = engine::FiniteFieldSweep(15);
  int calls = 0;
  std::string found;
  // The engine is not stepped in this loop: the sweep has to move on with each call, not with the
  // frame count.
  while (found.empty() && calls < 15) {
    found = sweep(Engine());
    ++calls;
  }
  EXPECT_NE(found.find("object 'Last'"), std::string::npos) << "not found in a whole sweep";
}

TEST_F(InvariantsTest, TimeScaleOutsideZeroToOneBreaks) {
  // Both ends of the range are allowed: 0 and 1 pass just as 0.5 does.
  for (float s : {0.0f, 0.5f, 1.0f}) {
    Engine().time().SetTimeScale(s);
    EXPECT_EQ(engine::CheckTimeScale(Engine()), "") << s;
  }
  Engine().time().SetTimeScale(1.5f);
  EXPECT_NE(engine::CheckTimeScale(Engine()).find("time scale is 1.5"), std::string::npos);
}

TEST_F(InvariantsTest, NoRoutineOrDelayedCallOutlivesItsDestroyedHost) {
  // A host destroyed with work pending: a routine, a delayed call, and both
  // on the components of a whole object and of an unloaded scene.
  auto wait = [](engine::Component&) -> engine::Routine { co_await engine::Wait(100.0f); };
  Gauge* one = AddGauge("One");
  Gauge* two = AddGauge("Two");
  engine::GameObject* three = Create("Three");
  Gauge* onThree = three->AddComponent<Gauge>();
  Step();
  // The waits of 100 seconds are far longer than the few frames this test runs, so work can only
  // disappear by being dropped with its host, never by coming due.
  one->StartRoutine(wait(*one));
  one->CallLater(100.0f, [] {});
  two->CallLater(100.0f, [] {});
  onThree->CallLater(100.0f, [] {});
  EXPECT_EQ(engine::CheckOrphanWork(Engine()), "");
  // Covers a component destroyed with Destroy, one destroyed with DestroyImmediate, and a whole
  // object. The Step that follows gives removal one frame to complete before the check.
  Engine().Destroy(one);
  Engine().DestroyImmediate(two);
  Engine().Destroy(three);
  Step();
  EXPECT_EQ(engine::CheckOrphanWork(Engine()), "") << "the work of destroyed hosts is still pending";
  // Three delayed calls were queued above, one on each host. Counting them directly shows they are
  // gone from the queue, which does not rest on the orphan check's own judgement.
  EXPECT_EQ(Engine().routines().PendingCallCount(), 0u);

  Gauge* inScene = AddGauge("InScene");
  Step();
  inScene->CallLater(100.0f, [] {});
  Engine().scenes().ReplaceWithEmpty("Next");
  Step();
  EXPECT_EQ(engine::CheckOrphanWork(Engine()), "");
}

TEST_F(InvariantsTest, SubscribersMustBeLiveAndMustNotGrowAcrossReloads) {
  FakeEvent play{"OnPlayEvent", 2, 0};
  FakeEvent::List() = {&play};
  auto invariants = engine::SubscriberInvariants<FakeEvent>();
  ASSERT_EQ(invariants.size(), 2u);
  // The order matters: the first invariant looks for dead subscribers, the second compares counts
  // between loads. The second remembers its baselines from call to call, so the same object must
  // be used throughout the test.
  auto& live = invariants[0].check;
  auto& bounded = invariants[1].check;

  Engine().scenes().ReplaceWithEmpty("Level", 1);
  Step();
  EXPECT_EQ(bounded(Engine()), "");  // the first load from this state sets the baseline
  EXPECT_EQ(live(Engine()), "");
  play.dead = 1;
  EXPECT_NE(live(Engine()).find("event 'OnPlayEvent' holds 1 subscriber(s) whose object is destroyed"),
            std::string::npos);
  play.dead = 0;

  // Growing while the scene runs is play, not a leak.
  play.subscribers = 5;
  // No scene is loaded before this check, so 5 subscribers against a baseline of 2 are accepted.
  Step();
  EXPECT_EQ(bounded(Engine()), "");
  // A reload from the same state must come back to the baseline.
  play.subscribers = 2;
  Engine().scenes().ReplaceWithEmpty("Level", 1);
  Step();
  EXPECT_EQ(bounded(Engine()), "");
  play.subscribers = 3;
  Engine().scenes().ReplaceWithEmpty("Level", 1);
  Step();
  // The count is now 3 against the baseline of 2 from the first load, and one extra subscriber is
  // enough to break.
  EXPECT_NE(bounded(Engine()).find("event 'OnPlayEvent' has 3 subscribers after this load, 2 after the first"),
            std::string::npos);
  // Another start state has a baseline of its own.
  Prefs().SetInt("level", 4);
  // The scene and the 3 subscribers are unchanged; only the "level" preference differs. The
  // preference is thus part of the start state, and 3 becomes the baseline for the new one.
  Engine().scenes().ReplaceWithEmpty("Level", 1);
  Step();
  EXPECT_EQ(bounded(Engine()), "");
  // The list still points to the local `play`, which ends with this test.
  FakeEvent::List().clear();
}

TEST_F(InvariantsTest, TheSystemStopsTheRunAtTheFirstBreak) {
  int checks = 0;
  // The counting check comes first in the list, so it also runs in the frame in which the time
  // scale breaks: three healthy frames and the breaking one make the 4 expected at the end.
  auto* system = Engine().AddSystem(std::make_unique<engine::InvariantSystem>(
      Engine(), std::vector<engine::NamedInvariant>{{"counting",
                                                     [&](engine::Engine&) {
                                                       ++checks;
                                                       return std::string();
                                                     }},
                                                    {"time-scale", engine::CheckTimeScale}}));
  Step(3);
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(system->Broken());
  EXPECT_FALSE(Engine().QuitRequested());
  Engine().time().SetTimeScale(2.0f);
  Step();
  // An ASSERT, because the lines below dereference the result.
  ASSERT_TRUE(system->Broken());
  EXPECT_EQ(system->Broken()->invariant, "time-scale");
  EXPECT_EQ(system->Broken()->frame, Engine().time().FrameCount());
  EXPECT_TRUE(Engine().QuitRequested());
  // The test steps on although a quit was requested, to show that the system itself has stopped
  // checking.
  Step();
  EXPECT_EQ(checks, 4) << "checks go on after the break";
}

}  // namespace
