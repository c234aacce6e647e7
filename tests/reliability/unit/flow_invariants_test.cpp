// The flow invariants of the soak runner: each breaks on the state a player
// would call broken and holds on the sound one.
#include "platform/app/flow_invariants.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/engine_fixture.h"

namespace {

// Sets up a small menu scene with a plane, steps it frame by frame and asks the invariants built
// by FlowInvariants about it after each step. The fixture's constructor leaves the scene at rest,
// with its panels hidden and the plane's behaviour off, and each test moves it from there into the
// state it wants. One test walks through three sound states and expects silence. The parameterised
// test applies one fault from a table before the first frame and expects the invariant named there
// to be the first that breaks. Both go through Run, which stops at the first break.
class FlightStick : public engine::Behaviour {};

// The members are public because the fault lambdas further down are not members of the class and
// work on the scene through them.
class FlowInvariantsTest : public test::EngineFixture {
 public:
  FlowInvariantsTest() {
    // The string is the link to the invariants: n.pilotType below must spell the same name, and
    // the compiler does not check that the two agree.
    engine::TypeRegistry::Instance().Add<FlightStick>("FlowTestPilot");
    menu = Create("Menu");
    menu->AddComponent<engine::Canvas>();
    panel = Create("Panel", &menu->transform());
    panel->AddComponent<engine::CanvasGroup>();
    title = Create("Title", &panel->transform())->AddComponent<engine::Text>();
    // The title's text matters to the outcome: the "paused-frozen" fault relies on it, and the
    // first "covered-time" fault changes it so that the paused rule is not the one that breaks.
    title->SetText("Paused");
    button = Create("Button", &panel->transform())->AddComponent<engine::Button>();
    fail = Create("Fail", &menu->transform())->AddComponent<engine::CanvasGroup>();
    engine::GameObject* settings = Create("Settings", &menu->transform());
    settings->SetActive(false);
    toggle = Create("Toggle", &settings->transform())->AddComponent<engine::Toggle>();
    // With nothing stored, GetInt("switch", 0) gives 0, so the setting's predicate is false and
    // agrees with a toggle that shows off.
    toggle->SetIsOnWithoutNotify(false);
    pilot = Create("Plane")->AddComponent<FlightStick>();
    // The plane and both panels start off, so each test switches on just what it needs.
    pilot->SetEnabled(false);
    panel->SetActive(false);
    fail->gameObject().SetActive(false);

    engine::FlowNames n;
    n.coveringPanels = {"Menu/Panel"};
    // A fading panel is judged by its alpha as well: the healthy test holds with this one at 0.5
    // while time runs, and a fault below breaks with it at 1.0.
    n.fadingCoveringPanels = {"Menu/Fail"};
    n.pilotType = "FlowTestPilot";
    n.levelKey = "level";
    n.settings = {
        {"Menu/Settings/Toggle", [](const engine::PreferenceStore& p) { return p.GetInt("switch", 0) == 1; }}};
    // gtest constructs the fixture anew for each test, so no test sees invariants that an earlier
    // one has already run.
    for (engine::NamedInvariant& inv : engine::FlowInvariants(n)) invariants.push_back(std::move(inv));
  }

  // Runs `frames` frames, checking every invariant after each; the first
  // break, as "name: detail", or "" when all held.
  std::string Run(int frames) {
    // The frame is stepped before the checks, so a fault made beforehand has been through one
    // frame when it is first judged. If several invariants break in the same frame, the earliest
    // in the vector is reported.
    for (int i = 0; i < frames; ++i) {
      Step();
      for (auto& inv : invariants)
        if (std::string detail = inv.check(Engine()); !detail.empty()) return inv.name + ": " + detail;
    }
    return {};
  }

  engine::Time& Time() { return Engine().time(); }
  engine::PreferenceStore& Store() { return Prefs(); }
  engine::AudioSystem& Audio() { return engine::AudioSystem::Of(Engine()); }

  std::vector<engine::NamedInvariant> invariants;
  engine::GameObject* menu;
  engine::GameObject* panel;
  engine::Text* title;
  engine::Button* button;
  engine::CanvasGroup* fail;
  engine::Toggle* toggle;
  FlightStick* pilot;
};

// Cuts at the first colon, so "way-on: detail" gives "way-on". For an empty string find returns
// npos and the result is empty too, so a fault that goes unnoticed fails the comparison with its
// invariant's name.
std::string Name(const std::string& broken) {
  return broken.substr(0, broken.find(':'));
}

// The three stages share one scene, and each begins where the last one ended, so whatever a stage
// no longer wants must be undone first.
TEST_F(FlowInvariantsTest, AHealthyMenuAndFlightHold) {
  panel->SetActive(true);  // the pause panel, with the game frozen
  Engine().time().SetTimeScale(0.0f);
  EXPECT_EQ(Run(30), "");
  panel->SetActive(false);  // flying
  Engine().time().SetTimeScale(1.0f);
  pilot->SetEnabled(true);
  EXPECT_EQ(Run(30), "");
  fail->gameObject().SetActive(true);  // the fail menu fading in over the slow-down
  fail->SetAlpha(0.5f);
  Engine().time().SetTimeScale(0.3f);
  // Both scales get the same 0.3. Thirty frames are also far short of the 660 that the endless
  // slow-down below is given to break.
  Engine().time().SetFixedStepScale(0.3f);
  EXPECT_EQ(Run(30), "");
}

struct Fault {
  const char* invariant;
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture and get the fixture as
  // their argument.
  void (*make)(FlowInvariantsTest&);
  // An upper limit, as Run returns at the first break. Faults that show only after a while get 11
  // * 60 = 660 frames, eleven seconds at sixty a second.
  int frames;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FlowInvariantFault : public FlowInvariantsTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FlowInvariantFault, Breaks) {
  GetParam().make(*this);
  std::string broken = Run(GetParam().frames);
  EXPECT_EQ(Name(broken), GetParam().invariant) << GetParam().what << ": " << broken;
}

// Gives the sound flight of the healthy test: plane on, panels hidden, time at its normal scale.
// What a fault changes after that is then the only thing wrong.
void Fly(FlowInvariantsTest& f) {
  f.pilot->SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Faults, FlowInvariantFault,
                         ::testing::Values(Fault{"covered-time", "a menu shown while time runs",
                                                 [](FlowInvariantsTest& f) {
                                                   f.title->SetText("Resume");
                                                   f.panel->SetActive(true);
                                                 },
                                                 3},
                                           Fault{"covered-time", "the fail menu fully in while time runs",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   f.fail->gameObject().SetActive(true);
                                                   f.fail->SetAlpha(1.0f);
                                                 },
                                                 3},
                                           Fault{"paused-frozen", "a Paused panel while time runs",
                                                 [](FlowInvariantsTest& f) { f.panel->SetActive(true); }, 1},
                                           Fault{"way-on", "a frozen menu without a control",
                                                 [](FlowInvariantsTest& f) {
                                                   // This is the scene's only button, and the toggle
                                                   // sits under the inactive settings. Time is stopped
                                                   // as well, so the shown panel breaks neither of the
                                                   // rules about running time.
                                                   f.button->interactable = false;
                                                   f.panel->SetActive(true);
                                                   f.Time().SetTimeScale(0.0f);
                                                 },
                                                 11 * 60},
                                           Fault{"way-on", "a plane that cannot fly because time stands still",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   f.Time().SetTimeScale(0.0f);
                                                 },
                                                 11 * 60},
                                           Fault{"stored-level", "one past the last level",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   f.Store().SetInt("level", 6);
                                                 },
                                                 1},
                                           Fault{"stored-level", "a negative level",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   f.Store().SetInt("level", -1);
                                                 },
                                                 1},
                                           Fault{"settings-shown", "a toggle that shows off while its switch is on",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   // The predicate now gives true while the toggle
                                                   // still shows off. The toggle's parent is inactive,
                                                   // so the check has to reach hidden objects too.
                                                   f.Store().SetInt("switch", 1);
                                                 },
                                                 1},
                                           Fault{"restore-point", "a slow-down's step left behind at normal time",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   f.Time().SetFixedStepScale(0.4f);
                                                 },
                                                 1},
                                           Fault{"restore-point", "a drifted base step",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   f.Time().SetFixedDeltaTime(0.01f);
                                                 },
                                                 1},
                                           Fault{"restore-point", "a slow-down that never ends",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   // Both scales agree, as in the healthy slow-down, so
                                                   // only its length can break the rule.
                                                   f.Time().SetTimeScale(0.3f);
                                                   f.Time().SetFixedStepScale(0.3f);
                                                 },
                                                 11 * 60},
                                           Fault{"restore-point", "a master volume restored to a faded value",
                                                 [](FlowInvariantsTest& f) {
                                                   Fly(f);
                                                   f.Audio().SetListenerVolume(0.5f);
                                                 },
                                                 1}));

}  // namespace
