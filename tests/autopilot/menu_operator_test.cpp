// The autopilot's finger: controls found by what they do, pressed only when
// a player could see and hit them, with a pointer down and a pointer up a
// frame later.
#include "autopilot/menu_operator.h"

#include <gtest/gtest.h>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_builder.h"
#include "support/engine_fixture.h"

namespace {

using Volant::autopilot::ControlAction;
using Volant::autopilot::MenuOperator;

class MenuOperatorTest : public test::EngineFixture {
 protected:
  void SetUp() override { canvas = test::MakeCanvas(ActiveScene(), "Menu"); }
  // A button whose click is bound to `type`.`op`. The binding only names the
  // operation here (there is no such component to call); a listener records
  // the click.
  engine::Button* Control(const std::string& name, const std::string& type, const std::string& op, engine::Vector2 at) {
    // The button hangs directly below the canvas, so a search limited to another panel does not
    // reach it.
    engine::Button* b = test::MakeButton(ActiveScene(), name, &canvas->transform(), at);
    engine::PersistentCall call;
    call.targetPath = name;
    call.type = type;
    call.op = op;
    b->onClick.calls.push_back(call);
    // The name is copied into the listener, since the parameter is gone by the time of the click.
    b->onClick.AddListener([this, name](const engine::Value&) { pressed.push_back(name); });
    return b;
  }

  engine::Canvas* canvas = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(MenuOperatorTest, FindsTheControlByTheOperationItsClickCalls) {
  Control("Settings", "Setting", "OnSettingOpen", {300, 300});
  engine::Button* retry = Control("Retry", "GameManager", "Retry", {900, 300});
  MenuOperator finger(Engine());
  EXPECT_EQ(finger.FindPressable({{"GameManager", "Retry"}}), retry);
  // The component type alone is not enough: a GameManager button is present, but it calls another
  // operation.
  EXPECT_EQ(finger.FindPressable({{"GameManager", "StartGame"}}), nullptr);
  // Only below the given panel.
  engine::GameObject* panel = test::MakeRect(ActiveScene(), "Panel", &canvas->transform(), {0, 0}, {10, 10});
  EXPECT_EQ(finger.FindPressable({{"GameManager", "Retry"}}, panel), nullptr);
}

// Each case builds its own button, hides it in one way and then clears up, so that one case cannot
// affect the next. The lambdas capture nothing, which lets them convert to the plain function
// pointer in Case.
TEST_F(MenuOperatorTest, OnlyWhatAPlayerCouldSeeAndHitIsPressable) {
  struct Case {
    const char* what;
    void (*hide)(engine::Engine&, engine::Canvas& menu, engine::Button&);
  } cases[] = {
      {"not interactable", [](engine::Engine&, engine::Canvas&, engine::Button& b) { b.interactable = false; }},
      {"still fading in", [](engine::Engine&, engine::Canvas&,
                             engine::Button& b) { b.GetComponent<engine::Graphic>()->SetRendererAlpha(0.5f); }},
      {"under a transparent group",
       [](engine::Engine&, engine::Canvas&, engine::Button& b) {
         b.gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0);
       }},
      {"covered by a higher canvas",
       [](engine::Engine& e, engine::Canvas&, engine::Button&) {
         // The sorting order of 50 puts this canvas above the menu, and its image fills the 1920
         // by 1080 screen, so it lies over the button at (600, 600).
         auto* over = test::MakeCanvas(e.ActiveScene(), "Over", 50);
         test::MakeRect(e.ActiveScene(), "Cover", &over->transform(), {960, 540}, {1920, 1080})
             ->AddComponent<engine::Image>();
       }},
      {"its canvas switched off",
       [](engine::Engine&, engine::Canvas& menu, engine::Button&) { menu.SetEnabled(false); }},
  };
  MenuOperator finger(Engine());
  for (const Case& c : cases) {
    engine::Button* play = Control(std::string("Play ") + c.what, "UIEventsPublisher", "PublishPlay", {600, 600});
    // Checked before hiding, as a button that was never pressable would pass the checks below for
    // the wrong reason.
    ASSERT_TRUE(finger.IsPressable(*play)) << c.what;
    c.hide(Engine(), *canvas, *play);
    EXPECT_FALSE(finger.IsPressable(*play)) << c.what;
    EXPECT_EQ(finger.FindPressable({{"UIEventsPublisher", "PublishPlay"}}), nullptr) << c.what;
    engine::Engine& e = Engine();
    // All cases bind the same operation, so a button left over from this one could be what
    // FindPressable returns in the next.
    e.Destroy(&play->gameObject());
    if (engine::GameObject* over = e.FindObject("Over")) e.Destroy(over);
    // Undoes the case that switches the menu canvas off; for the others it changes nothing.
    canvas->SetEnabled(true);
    Step();
  }
}

TEST_F(MenuOperatorTest, PressesAfterTheDwellWithADownThenAnUpOnTheNextFrame) {
  engine::Button* play = Control("Play", "UIEventsPublisher", "PublishPlay", {600, 600});
  MenuOperator finger(Engine());
  finger.SetDwell(0.5);
  int frames = 0;
  // Press is asked once a frame and answers false while the dwell runs. It returns true on the
  // frame the pointer goes down, and the frame limit keeps a press that never comes from looping
  // forever.
  while (!finger.Press(*play)) {
    Step();
    ASSERT_LT(++frames, 60) << "pressed within a second";
  }
  // The small allowance covers rounding in the summed frame times.
  EXPECT_GE(Engine().time().RealTime(), 0.5 - 1e-9);
  EXPECT_TRUE(finger.Busy());
  EXPECT_TRUE(pressed.empty()) << "the click comes with the pointer's up, not its down";
  EXPECT_FALSE(finger.Press(*play)) << "one press at a time";
  Step();
  // This Update sends the pointer's up, which makes the click. The one after it has nothing left
  // to finish and returns false.
  EXPECT_TRUE(finger.Update());
  EXPECT_EQ(pressed, std::vector<std::string>{"Play"});
  EXPECT_FALSE(finger.Update());
}

}  // namespace
