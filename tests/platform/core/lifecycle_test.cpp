/*
 * Drives an engine frame by frame and checks which lifecycle hooks run, how often and in what
 * order. In most tests, recorders put on objects append entries such as "a.frame" to one shared
 * log, which is emptied between phases so that each expectation covers only the calls made since
 * then. Tests of scene loading register a build list and a builder callback first, then load by
 * index or name. Destruction is requested in one place and checked after a later step, because
 * teardown waits for the end of the frame unless it is asked for immediately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/recorder.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"
#include "support/engine_fixture.h"

namespace {

using Log = std::vector<std::string>;

class LifecycleTest : public test::EngineFixture {
 protected:
  // Every recorder made through Add gets this address, so calls on different objects land in one
  // sequence and their relative order can be compared.
  Log log;
  test::Recorder* Add(engine::GameObject* go, const std::string& id) {
    return go->AddComponent<test::Recorder>(&log, id);
  }
  // Swapping empties the log in place: the recorders keep a valid target, and the next Take
  // returns only newer entries.
  Log Take() {
    Log l;
    l.swap(log);
    return l;
  }
  // The frame's calls without physics steps (whose count depends on the clock).
  Log TakeFrame() {
    Log l;
    // Take empties the whole log, so the physics entries are dropped for good, not left for a
    // later call.
    for (auto& s : Take())
      if (s.find(".physics") == std::string::npos) l.push_back(s);
    return l;
  }
};

TEST_F(LifecycleTest, FirstFrameRunsLoadEnableStartThenStepsInOrder) {
  // The exact list below has a single a.physics; a shorter physics step could put several into one
  // frame and break the comparison.
  Engine().time().SetFixedDeltaTime(1.0f / 60.0f);
  auto* go = Create("A");
  Add(go, "a");
  // Load and enable have already run inside the add, since the object is active; only the start
  // waits for a frame.
  EXPECT_EQ(Take(), (Log{"a.loaded", "a.enabled"}));
  Step();
  EXPECT_EQ(Take(), (Log{"a.started", "a.physics", "a.frame", "a.late"}));
}

TEST_F(LifecycleTest, SceneLoadLoadsEveryObjectBeforeAnyStart) {
  engine::Scene& scene = ActiveScene();
  (void)scene;
  engine::SceneManager& sm = Engine().scenes();
  sm.SetBuildList({{0, "S", "unused"}});
  sm.SetBuilder([this](engine::Scene& s, const engine::BuildScene&, std::string&) {
    auto* parent = s.CreateObject("P");
    auto* child = s.CreateObject("C", &parent->transform());
    auto* other = s.CreateObject("O");
    Add(parent, "p");
    Add(child, "c");
    Add(other, "o");
    // This hook is set after the recorder was added and still fires, because loading is held back
    // until the builder returns. On an active object outside a builder it would come too late.
    other->GetComponent<test::Recorder>()->onLoaded = [this](test::Recorder&) {
      log.push_back("(building done before)");
    };
    return true;
  });
  ASSERT_TRUE(sm.LoadNow(0));
  EXPECT_EQ(Take(),
            (Log{"p.loaded", "p.enabled", "c.loaded", "c.enabled", "o.loaded", "(building done before)", "o.enabled"}));
  Step();
  Log l = Take();
  // Guards the iterator range below. Only the first three entries are compared, as the hooks of
  // the same frame follow the starts.
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(Log(l.begin(), l.begin() + 3), (Log{"p.started", "c.started", "o.started"}));
}

TEST_F(LifecycleTest, DisabledComponentIsLoadedButNotEnabledOrStarted) {
  auto* go = Create("A");
  // With the object inactive, adding does not load the component, so it can be disabled before its
  // first load.
  go->SetActive(false);
  auto* r = Add(go, "a");
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Log{"a.loaded"}));
  Step(2);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Log{"a.enabled"}));
  Step();
  EXPECT_EQ(Take().front(), "a.started");
}

TEST_F(LifecycleTest, ParentActivationPropagatesInChildOrderAndStartRunsOnce) {
  auto* root = Create("Root");
  auto* c1 = Create("C1", &root->transform());
  auto* c2 = Create("C2", &root->transform());
  auto* g = Create("G", &c1->transform());
  Add(root, "r");
  Add(c1, "c1");
  Add(c2, "c2");
  Add(g, "g");
  // Gets the one start of each recorder out of the way, so a "started" entry found later would be
  // a second one.
  Step();
  Take();
  root->SetActive(false);
  // The walk goes depth first: g, the child of c1, comes before c1's sibling c2.
  EXPECT_EQ(Take(), (Log{"r.disabled", "c1.disabled", "g.disabled", "c2.disabled"}));
  root->SetActive(true);
  EXPECT_EQ(Take(), (Log{"r.enabled", "c1.enabled", "g.enabled", "c2.enabled"}));
  Step();
  for (const auto& e : Take()) EXPECT_EQ(e.find("started"), std::string::npos) << e;
  // A child with its own flag off stays inactive under an active parent.
  c2->SetActive(false);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_FALSE(c2->activeInHierarchy());
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  auto* go = Create("A");
  auto* child = Create("B", &go->transform());
  auto* r = Add(go, "a");
  Add(child, "b");
  engine::Ref<test::Recorder> ref(r);
  Step();
  Take();
  // The request comes from inside the object's own frame hook, the first call of the frame, so all
  // later calls of that frame show that it is still served.
  r->onFrame = [this, go](test::Recorder&) { Engine().Destroy(go); };
  Step();
  EXPECT_FALSE(ref);
  // Both late calls still run, then the whole tree is disabled before either component is
  // destroyed.
  EXPECT_EQ(TakeFrame(),
            (Log{"a.frame", "b.frame", "a.late", "b.late", "a.disabled", "b.disabled", "a.destroyed", "b.destroyed"}));
  EXPECT_TRUE(ActiveScene().Roots().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto* go = Create("A");
  auto* a = Add(go, "a");
  Add(go, "b");
  Step();
  Take();
  Engine().Destroy(a);
  EXPECT_TRUE(a->IsAlive());  // until the end of the frame
  Step();
  Log l = Take();
  // Only the tail is compared, since teardown follows the frame's ordinary hooks, b's among them.
  EXPECT_EQ(Log(l.end() - 2, l.end()), (Log{"a.disabled", "a.destroyed"}));
  EXPECT_EQ(go->Components().size(), 1u);
  Step();
  EXPECT_EQ(TakeFrame(), (Log{"b.frame", "b.late"}));
}

// Whoever destroys a component (itself, its object, a parent, the scene's
// unload), it goes down the same way: disabled once, then OnDestroyed once
// while it counts as destroying, and its delayed calls never run.
TEST_F(LifecycleTest, EveryWayOfDestroyingTearsDownTheSameWay) {
  class Watched : public engine::Behaviour {
   public:
    std::vector<std::string>* log = nullptr;

   protected:
    void OnStarted() override {
      // Armed only once started, so a step must run before the destruction or there would be no
      // pending call to cancel.
      CallLater(0.05f, [this] { log->push_back("late call"); });
    }
    void OnDisabled() override { log->push_back("disabled"); }
    // The text depends on the state seen inside the hook, so the log also proves that IsDestroying
    // is already true there.
    void OnDestroyed() override { log->push_back(IsDestroying() ? "destroyed, destroying" : "destroyed"); }
  };
  enum class Way { Component, Object, Parent, SceneUnload };
  struct Case {
    const char* what;
    Way way;
  };
  const Case cases[] = {{"component", Way::Component},
                        {"its object", Way::Object},
                        {"a parent", Way::Parent},
                        {"the scene's unload", Way::SceneUnload}};
  engine::SceneManager& sm = Engine().scenes();
  sm.SetBuildList({{0, "One", ""}, {1, "Two", ""}});
  sm.SetBuilder([](engine::Scene& s, const engine::BuildScene& e, std::string&) {
    // Scene Two stays empty, so loading it does nothing but unload the objects of One.
    if (e.name == "One") s.CreateObject("Parent");
    return true;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(sm.LoadNow(0));
    engine::GameObject* parent = Engine().FindObject("Parent");
    ASSERT_NE(parent, nullptr);
    engine::GameObject* go = ActiveScene().CreateObject("Child", &parent->transform());
    // Lives for one pass of the loop while the component holds its address, so the component has
    // to be gone before the pass ends.
    Log seen;
    go->AddComponent<Watched>()->log = &seen;
    Step();
    switch (c.way) {
      case Way::Component:
        Engine().Destroy(go->GetComponent<Watched>());
        break;
      case Way::Object:
        Engine().Destroy(go);
        break;
      case Way::Parent:
        Engine().Destroy(parent);
        break;
      case Way::SceneUnload:
        ASSERT_TRUE(sm.LoadNow(1));
        break;
    }
    // Gives the 0.05 s call time to come due if teardown had left it pending; at 60 frames a
    // second six frames last 0.1 s.
    Step(6);
    EXPECT_EQ(seen, (Log{"disabled", "destroyed, destroying"}));
  }
}

TEST_F(LifecycleTest, ImmediateDestructionDuringLoadSkipsEnable) {
  auto* go = Create("A");
  go->SetActive(false);
  auto* r = Add(go, "a");
  r->onLoaded = [this](test::Recorder& self) { Engine().DestroyImmediate(&self); };
  go->SetActive(true);
  // There is no a.disabled either: a component that was never enabled is not disabled on its way
  // out.
  EXPECT_EQ(Take(), (Log{"a.loaded", "a.destroyed"}));
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(go->IsAlive());
}

TEST_F(LifecycleTest, ComponentsAddedDuringAWalkAreHandledWithoutInvalidatingIt) {
  auto* go = Create("A");
  go->SetActive(false);
  auto* r = Add(go, "a");
  r->onEnabled = [this, go](test::Recorder&) {
    // The object has one component when this runs, so one is added, making two. The new recorder
    // has no such hook, and the limit of three stops any runaway growth.
    if (go->Components().size() < 3) Add(go, "added");
  };
  go->SetActive(true);
  Log l = Take();
  EXPECT_EQ(l, (Log{"a.loaded", "a.enabled", "added.loaded", "added.enabled"}));
}

// Components whose class leaves the step hooks alone stop being visited for
// them; a recorder among them (it overrides every hook) keeps getting each
// one once per step while the components around it come and go, the engine's
// list closes its gaps and the recorder itself is switched off and on.
class Quiet : public engine::Behaviour {};

TEST_F(LifecycleTest, StepHooksReachEveryOverrideOnceWhileQuietNeighboursComeAndGo) {
  // Two physics steps a frame, give or take one for the clock's rounding.
  Engine().time().SetFixedDeltaTime(1.0f / 120.0f);
  // Indices 0 to 5 are created before the recorder and 6 to 11 after it; the picks below rely on
  // that.
  std::vector<engine::GameObject*> quiet;
  for (int i = 0; i < 6; ++i) {
    quiet.push_back(Create("Q" + std::to_string(i)));
    quiet.back()->AddComponent<Quiet>();
  }
  auto* go = Create("A");
  Add(go, "a");
  for (int i = 0; i < 6; ++i) {
    quiet.push_back(Create("R" + std::to_string(i)));
    quiet.back()->AddComponent<Quiet>();
  }
  Step();
  Take();
  // Needs an empty log on entry, because it counts everything logged up to the end of its single
  // step.
  auto frameOnce = [&](const char* what) {
    Step();
    Log l = Take();
    const auto count = [&](const std::string& call) { return std::count(l.begin(), l.end(), call); };
    EXPECT_EQ(count("a.frame"), 1) << what;
    EXPECT_EQ(count("a.late"), 1) << what;
    EXPECT_GE(count("a.physics"), 1) << what;
    EXPECT_LE(count("a.physics"), 3) << what;
  };
  frameOnce("steady");
  frameOnce("steady, the quiet ones learnt");
  // The destroyed objects' pointers stay in the vector so that index 7 still means R1; they must
  // not be used after the next step.
  Engine().Destroy(quiet[0]);
  Engine().Destroy(quiet[3]);
  frameOnce("two quiet ones before it destroyed");
  frameOnce("the list closed up");
  quiet[7]->SetActive(false);
  frameOnce("one after it deactivated");
  go->GetComponent<test::Recorder>()->SetEnabled(false);
  Step();
  // Reads the log without emptying it, hence the Take that follows.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.frame"), 0);
  Take();
  go->GetComponent<test::Recorder>()->SetEnabled(true);
  Take();
  frameOnce("switched on again, at the list's end");
  for (int i = 0; i < 3; ++i) {
    quiet.push_back(Create("S" + std::to_string(i)));
    quiet.back()->AddComponent<Quiet>();
  }
  frameOnce("quiet ones joined after it");
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoads) {
  engine::SceneManager& sm = Engine().scenes();
  sm.SetBuildList({{0, "One", ""}, {1, "Two", ""}});
  sm.SetBuilder([this](engine::Scene& s, const engine::BuildScene& e, std::string&) {
    // Each scene gets an object named after it, so looking up ObjOne and ObjTwo tells which
    // scene's contents are present.
    Add(s.CreateObject("Obj" + e.name), e.name);
    return true;
  });
  ASSERT_TRUE(sm.LoadNow(0));
  auto* keep = Create("Keeper");
  Add(keep, "k");
  // The keeper was created in scene One and would go down with it without this mark.
  Engine().MarkPersistent(*keep);
  sm.LoadScene(1);
  Step();
  EXPECT_TRUE(keep->IsAlive());
  EXPECT_EQ(Engine().FindObject("Keeper"), keep);
  EXPECT_EQ(Engine().FindObject("ObjOne"), nullptr);
  EXPECT_NE(Engine().FindObject("ObjTwo"), nullptr);
  EXPECT_EQ(Engine().ActiveScene().name(), "Two");
}

TEST_F(LifecycleTest, AsyncLoadCompletesOnALaterFrame) {
  engine::SceneManager& sm = Engine().scenes();
  sm.SetBuildList({{0, "One", ""}});
  sm.SetBuilder([](engine::Scene& s, const engine::BuildScene&, std::string&) {
    s.CreateObject("X");
    return true;
  });
  engine::AsyncLoad op = sm.LoadSceneAsync("One");
  Step();
  // The first step must neither finish the load nor show any of its objects; both happen in the
  // second.
  EXPECT_FALSE(op.IsDone());
  EXPECT_EQ(Engine().FindObject("X"), nullptr);
  Step();
  EXPECT_TRUE(op.IsDone());
  EXPECT_NE(Engine().FindObject("X"), nullptr);
  EXPECT_FALSE(sm.LoadScene(7));  // not in the build list
}

TEST_F(LifecycleTest, FocusReachesActiveComponents) {
  auto* go = Create("A");
  Add(go, "a");
  auto* off = Create("B");
  Add(off, "b");
  off->SetActive(false);
  // Drops the load and enable entries and b.disabled, leaving only what the focus change causes.
  Take();
  Engine().SetFocus(false);
  // No step has run, so the call comes straight from SetFocus and reaches a component that has not
  // started yet.
  EXPECT_EQ(Take(), (Log{"a.unfocus"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
  auto* a = Create("A");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  a->transform().SetLocalScale({2, 2, 2});
  auto* b = Create("B");
  b->transform().SetPosition({1, 2, 3});
  b->transform().SetRotation(engine::Quaternion::Euler(10, 20, 30));
  engine::Vector3 pos = b->transform().Position();
  engine::Quaternion rot = b->transform().Rotation();
  ASSERT_TRUE(b->transform().SetParent(&a->transform()));
  EXPECT_NEAR((b->transform().Position() - pos).Magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::Angle(b->transform().Rotation(), rot), 0.0f, 0.05f);
  // The parent's scale is 2, so b's local scale has to become 0.5 for its world scale to stay 1.
  EXPECT_NEAR(b->transform().LossyScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(b->Path(), "A/B");
  EXPECT_FALSE(a->transform().SetParent(&b->transform()));  // no cycles
  ASSERT_TRUE(b->transform().SetParent(nullptr));
  EXPECT_NEAR((b->transform().Position() - pos).Magnitude(), 0.0f, 1e-4f);
  // Once detached, b is a root again beside a.
  EXPECT_EQ(ActiveScene().Roots().size(), 2u);
}

TEST_F(LifecycleTest, ReferencesReadNullOnceTheTargetIsGone) {
  auto* go = Create("A");
  engine::Ref<engine::GameObject> ref(go);
  EXPECT_TRUE(ref);
  Engine().Destroy(go);
  // Destroy alone only marks the object; the reference is checked after the frame that removes it.
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
