// Programmer errors at the engine's entry points stop a debug build at the
// mistake, naming it, instead of running on with a null or a lost call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "support/engine_fixture.h"

namespace {

class ProgrammerErrorTest : public test::EngineFixture {};

// Each misuse must end the process with its own message, so the cases run as death tests, in child
// processes.
TEST_F(ProgrammerErrorTest, EntryPointsAssertOnMisuseInADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are compiled only into debug builds";
#else
  // In this style the child runs the test again from its start instead of only forking, which
  // keeps death tests reliable when threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::GameObject* go = Create("A");
  engine::GameObject* gone = Create("Gone");
  auto* dead = gone->AddComponent<engine::Behaviour>();
  engine::Ref<engine::Behaviour> deadRef(dead);
  Engine().Destroy(gone);
  // The frame after Destroy lets the destruction finish. The reference must read as empty before
  // the first case dereferences it.
  Step();
  ASSERT_FALSE(deadRef);
  struct Case {
    const char* what;
    std::function<void()> misuse;
    const char* message;
  };
  // The lambdas only store the misuse. It runs inside EXPECT_DEATH, so the parent's objects stay
  // intact for the next case.
  const Case cases[] = {
      {"a dead reference dereferenced", [&] { (*deadRef).SetEnabled(false); }, "target is destroyed"},
      {"a null component", [&] { go->AddComponent(std::unique_ptr<engine::Component>()); }, "needs a component"},
      {"an empty delayed call", [&] { go->AddComponent<engine::Behaviour>()->CallLater(1.0f, nullptr); },
       "needs something to call"},
      {"a null system", [&] { Engine().AddSystem(std::unique_ptr<engine::EngineSystem>()); }, "needs a system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The message is matched as a pattern against the child's stderr, so a crash for another
    // reason fails the case.
    EXPECT_DEATH(c.misuse(), c.message);
  }
#endif
}

TEST_F(ProgrammerErrorTest, ALiveReferenceDereferencesToItsTarget) {
  engine::GameObject* go = Create("A");
  engine::Ref<engine::GameObject> ref(go);
  EXPECT_EQ(&*ref, go);
}

}  // namespace
