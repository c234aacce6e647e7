// A remembered scene look-up must give what a fresh search gives after every
// kind of change to the scene: objects made, activated, deactivated and
// destroyed, components disabled and destroyed.
#include "ui/scene_lookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "support/engine_fixture.h"

namespace {

// A component type of the test's own, so searches find just the objects made here. Being a
// Behaviour, it can also be disabled.
class Probe : public engine::Behaviour {};

// Two lookups live through the same series of changes, one for active objects and one that also
// counts inactive ones. After each change both must match an expected name and a fresh search of
// the same kind.
class SceneLookupTest : public test::EngineFixture {
 protected:
  engine::GameObject* WithProbe(const std::string& name) {
    engine::GameObject* go = Create(name);
    go->AddComponent<Probe>();
    return go;
  }
  static std::string NameOf(const Probe* p) { return p ? p->gameObject().name() : std::string("none"); }
};

TEST_F(SceneLookupTest, GivesWhatAFreshSearchGivesAfterEachChange) {
  engine::GameObject* a = nullptr;
  engine::GameObject* b = nullptr;
  Volant::SceneLookup<Probe> active;
  // With true, probes on inactive objects count as well, so the two lookups differ once A is
  // deactivated: "B" against "A".
  Volant::SceneLookup<Probe> any(true);
  struct Change {
    const char* what;
    std::function<void()> apply;
    const char* activeWant;
    const char* anyWant;
  };
  // Each row starts from the scene the previous one left. Disabling A's probe changes neither
  // answer, since the object's activity counts and not the component's enabled state. Destroying
  // that probe leaves A itself alive, which the last row needs.
  const std::vector<Change> changes = {
      {"nothing yet", [] {}, "none", "none"},
      {"A made", [&] { a = WithProbe("A"); }, "A", "A"},
      {"B made after A", [&] { b = WithProbe("B"); }, "A", "A"},
      {"A deactivated", [&] { a->SetActive(false); }, "B", "A"},
      {"A active again", [&] { a->SetActive(true); }, "A", "A"},
      {"A's probe disabled", [&] { a->GetComponent<Probe>()->SetEnabled(false); }, "A", "A"},
      {"A's probe destroyed", [&] { Engine().Destroy(a->GetComponent<Probe>()); }, "B", "B"},
      {"B destroyed", [&] { Engine().Destroy(b); }, "none", "none"},
      {"probe added to A", [&] { a->AddComponent<Probe>(); }, "A", "A"},
  };
  for (const Change& c : changes) {
    c.apply();
    Step();
    engine::Engine& e = Engine();
    EXPECT_EQ(NameOf(active.Get(e)), c.activeWant) << c.what;
    EXPECT_EQ(active.Get(e), e.FindFirst<Probe>()) << c.what;
    EXPECT_EQ(NameOf(any.Get(e)), c.anyWant) << c.what;
    // The flag must match the one given to the lookup, or the deactivated row would compare
    // different searches.
    EXPECT_EQ(any.Get(e), e.FindFirst<Probe>(true)) << c.what;
  }
}

}  // namespace
