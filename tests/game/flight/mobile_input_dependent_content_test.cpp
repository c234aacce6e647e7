// MobileInputDependentContent: content of the running input mode on, the
// other kind off; objects, children and components.
#include "flight/mobile_input_dependent_content.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace {

using Volant::MobileInputDependentContent;

// Checks that MobileInputDependentContent turns its targets on when its marked mode matches the
// running input mode and off when it doesn't. The first test runs the four pairings of running and
// marked mode over a listed object, two children and a behaviour. The second leaves the children
// flag unset and expects the child to stay as it was. Probe adds nothing to Behaviour: it is just
// a component whose enabled flag can be read back.
struct Probe : engine::Behaviour {};

class MobileInputDependentContentTest : public test::EngineFixture {};

TEST_F(MobileInputDependentContentTest, SwitchesContentByModeEachTimeItIsEnabled) {
  struct Case {
    engine::InputMode running;
    MobileInputDependentContent::InputMode marked;
    bool expectOn;
  } cases[] = {
      {engine::InputMode::Mobile, MobileInputDependentContent::MobileInput, true},
      {engine::InputMode::Mobile, MobileInputDependentContent::StandaloneInput, false},
      {engine::InputMode::Desktop, MobileInputDependentContent::MobileInput, false},
      {engine::InputMode::Desktop, MobileInputDependentContent::StandaloneInput, true},
  };
  for (const Case& c : cases) {
    engine::InputSystem::Of(Engine()).SetMode(c.running);
    auto* holder = Create("Holder");
    auto* child1 = Create("Child1", &holder->transform());
    auto* child2 = Create("Child2", &holder->transform());
    auto* listed = Create("Listed");
    auto* probe = Create("ProbeHost")->AddComponent<Probe>();
    // Targets start opposite to the expected result, so a component that does nothing fails in
    // each of the four cases.
    listed->SetActive(!c.expectOn);
    child1->SetActive(!c.expectOn);
    child2->SetActive(!c.expectOn);
    probe->SetEnabled(!c.expectOn);

    auto* content = holder->AddComponent<MobileInputDependentContent>();
    // The holder is already active, so the component is switched off while its fields are filled.
    // The later SetEnabled(true) is then a real change that applies these values.
    content->SetEnabled(false);
    content->_inputMode = c.marked;
    // The null stands for an empty slot in the list, which the switch has to pass over.
    content->_content = {listed, nullptr};
    content->_behaviours = {probe, nullptr};
    content->_childrenOfThisObject = true;
    content->SetEnabled(true);

    EXPECT_EQ(listed->activeSelf(), c.expectOn);
    EXPECT_EQ(child1->activeSelf(), c.expectOn);
    EXPECT_EQ(child2->activeSelf(), c.expectOn);
    EXPECT_EQ(probe->enabled(), c.expectOn);
  }
}

TEST_F(MobileInputDependentContentTest, ChildrenAreLeftAloneUnlessAsked) {
  auto* holder = Create("Holder");
  auto* child = Create("Child", &holder->transform());
  auto* content = holder->AddComponent<MobileInputDependentContent>();  // StandaloneInput, mobile run
  (void)content;
  EXPECT_TRUE(child->activeSelf());
}

}  // namespace
