// The settings screen's control toggles and the button keys.
#include <gtest/gtest.h>

#include "flight/controls_prefs.h"
#include "flight/controls_setting.h"
#include "flight/key_button.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/toggle.h"
#include "support/engine_fixture.h"

namespace {

using Volant::ControlsSetting;

// Kept at file level because the handler is a free function bound without an object; a test sets
// it to zero before it subscribes.
int tiltEvents = 0;
void CountTiltEvent() {
  ++tiltEvents;
}

// Resets the static switches on both sides of a test and builds the settings screen on request, so
// that a test can fill the store before the screen reads it.
class ControlsSettingTest : public test::EngineFixture {
 protected:
  ControlsSettingTest() { ControlsPrefs::ResetForNewStore(); }
  ~ControlsSettingTest() override { ControlsPrefs::ResetForNewStore(); }

  engine::Toggle* MakeToggle(const char* name) {
    auto* t = Create(name)->AddComponent<engine::Toggle>();
    t->SetIsOnWithoutNotify(false);
    return t;
  }
  // A settings screen with all seven toggles off, started with the stored switches.
  ControlsSetting* Screen() {
    auto* go = Create("Settings");
    // Held inactive while the toggles are assigned, so that the screen starts with all of them in
    // place; SetActive(true) and the step below then run its start.
    go->SetActive(false);
    auto* s = go->AddComponent<ControlsSetting>();
    // The chained assignments keep the fixture's pointers on the same toggles the screen uses. A
    // further call to Screen() builds a new set and moves the pointers to it.
    s->classicControls = classic = MakeToggle("Classic");
    s->mouseControls = mouse = MakeToggle("Mouse");
    s->casualControls = casual = MakeToggle("Casual");
    s->inversePitchStandalone = inverseDesktop = MakeToggle("InverseDesktop");
    s->touchControls = touch = MakeToggle("Touch");
    s->tiltControls = tilt = MakeToggle("Tilt");
    s->inversePitchMobile = inverseMobile = MakeToggle("InverseMobile");
    inverseDesktop->SetIsOnWithoutNotify(true);  // shown wrongly until the screen starts
    go->SetActive(true);
    Step();
    return s;
  }

  // Unset until Screen() has run.
  engine::Toggle *classic, *mouse, *casual, *inverseDesktop, *touch, *tilt, *inverseMobile;
};

TEST_F(ControlsSettingTest, FirstRunShowsClassicAndTiltWithInversePitchOff) {
  Screen();
  EXPECT_TRUE(classic->isOn());
  EXPECT_FALSE(mouse->isOn());
  EXPECT_FALSE(casual->isOn());
  // This toggle was on before the screen started, so the check shows that starting also switches
  // toggles off, not just on.
  EXPECT_FALSE(inverseDesktop->isOn());
  EXPECT_FALSE(inverseMobile->isOn());
  EXPECT_TRUE(tilt->isOn());  // first-run default: tilt on
  EXPECT_FALSE(touch->isOn());
}

// The desktop and phone choices are independent: mouse and then roll decide the first, tilt alone
// the second. The row {0, 1, 1, 0} therefore gives Mouse on the desktop and Tilt on the phone.
TEST_F(ControlsSettingTest, StoredSwitchesPickTheToggles) {
  struct Case {
    int roll, mouse, tilt, inverse;
    const char* desktop;
    const char* phone;
  } cases[] = {
      {1, 1, 0, 1, "Mouse", "Touch"},
      {1, 0, 1, 0, "Classic", "Tilt"},
      {0, 0, 0, 1, "Casual", "Touch"},
      {0, 1, 1, 0, "Mouse", "Tilt"},  // mouse wins over roll being off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    // Drops the switches loaded for the row before, so that the values put into the store next are
    // the ones the new screen loads.
    ControlsPrefs::ResetForNewStore();
    Prefs().SetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED, c.roll);
    Prefs().SetInt(ControlsPrefs::PREF_KEY_MOUSE_ENABLED, c.mouse);
    Prefs().SetInt(ControlsPrefs::PREF_KEY_TILT_ENABLED, c.tilt);
    Prefs().SetInt(ControlsPrefs::PREF_KEY_INVERSE_PITCH, c.inverse);
    Screen();
    // A toggle must be on exactly when its object's name is the expected one, so this also checks
    // that the others in the group are off.
    for (engine::Toggle* t : {classic, mouse, casual})
      EXPECT_EQ(t->isOn(), t->gameObject().name() == c.desktop) << t->gameObject().name();
    for (engine::Toggle* t : {touch, tilt})
      EXPECT_EQ(t->isOn(), t->gameObject().name() == c.phone) << t->gameObject().name();
    EXPECT_EQ(inverseDesktop->isOn(), c.inverse == 1);
    EXPECT_EQ(inverseMobile->isOn(), c.inverse == 1);
  }
}

TEST_F(ControlsSettingTest, HandlersWriteTheSwitchesAndMouseForcesRollOn) {
  ControlsSetting* s = Screen();
  s->OnRollEnabledChanged(false);
  EXPECT_FALSE(ControlsPrefs::IsRollEnabled());
  EXPECT_EQ(Prefs().GetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED, -1), 0);
  // Roll was switched off just above, so finding it on afterwards can only be the work of this
  // handler.
  s->OnMouseEnabledChanged(true);
  EXPECT_TRUE(ControlsPrefs::IsMouseEnabled());
  EXPECT_TRUE(ControlsPrefs::IsRollEnabled());
  // Roll goes off while mouse is still on; a mouse handler that forced roll on for false as well
  // would be caught below.
  s->OnRollEnabledChanged(false);
  s->OnMouseEnabledChanged(false);  // switching mouse off leaves roll as it was
  EXPECT_FALSE(ControlsPrefs::IsMouseEnabled());
  EXPECT_FALSE(ControlsPrefs::IsRollEnabled());
  s->OnInversePitchChanged(true);
  EXPECT_EQ(Prefs().GetInt(ControlsPrefs::PREF_KEY_INVERSE_PITCH, -1), 1);
  tiltEvents = 0;
  ControlsPrefs::OnTiltDisabledEvent += SimpleAction::Of<&CountTiltEvent>();
  s->OnTiltEnabledChanged(false);
  // The event outlasts this test, and the handler would go on counting if it stayed subscribed.
  ControlsPrefs::OnTiltDisabledEvent -= SimpleAction::Of<&CountTiltEvent>();
  EXPECT_EQ(tiltEvents, 1);
  EXPECT_FALSE(ControlsPrefs::IsTiltEnabled());
}

// Sets up a button with a key component beside it on the same object. The names in axis are input
// buttons and those in keys are keyboard keys; a press of either kind clicks the button. The step
// at the end lets the component start before a test presses anything.
class KeyButtonTest : public test::EngineFixture {
 protected:
  KeyButtonTest() {
    auto* go = Create("Button");
    button = go->AddComponent<engine::Button>();
    button->onClick.AddListener([this](const engine::Value&) { ++clicks; });
    keys = go->AddComponent<Volant::KeyButton>();
    keys->axis = {"Submit", "Cancel"};
    keys->keys = {"return", "space"};
    Step();
  }
  engine::InputSystem& Input() { return engine::InputSystem::Of(Engine()); }

  engine::Button* button;
  Volant::KeyButton* keys;
  int clicks = 0;
};

TEST_F(KeyButtonTest, ClicksOnceWhenANamedButtonOrKeyGoesDown) {
  EXPECT_EQ(keys->button(), button);
  Input().SetButton("Cancel", true);
  Step();
  EXPECT_EQ(clicks, 1);
  Step(3);  // held: no new edge
  EXPECT_EQ(clicks, 1);
  // Cancel is still held at this point, so a name that is already down must not hide a new press
  // of another.
  Input().SetKey("space", true);
  Input().SetKey("return", true);
  Input().SetButton("Submit", true);
  Step();
  EXPECT_EQ(clicks, 2);  // several hits in one frame: one click
  // A key that is not in the list gives no click.
  Input().SetKey("a", true);
  Step();
  EXPECT_EQ(clicks, 2);
}

TEST_F(KeyButtonTest, OnlyTheButtonsOwnSwitchCounts) {
  button->interactable = false;
  Input().SetKey("space", true);
  Step();
  EXPECT_EQ(clicks, 0);
  // Only the moment of going down counts, so space has to be released and a frame run before it
  // can be pressed anew.
  Input().SetKey("space", false);
  Step();
  // A group that blocks interaction above the button does not stop the keys.
  button->interactable = true;
  auto* group = Create("Group");
  button->gameObject().transform().SetParent(&group->transform());
  group->AddComponent<engine::CanvasGroup>()->interactable = false;
  Input().SetKey("space", true);
  Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
