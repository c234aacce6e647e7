// Toggles and sliders: values, their change events, and persistent calls
// that receive the event's value.
#include <gtest/gtest.h>

#include "platform/scene_io/json.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace {

// Records what UI events hand to it.
class ControlsProbe : public engine::Behaviour {
 public:
  // Values are kept in order of arrival, so a test sees how often a call ran and what each run was
  // given.
  std::vector<bool> flags;
  std::vector<float> values;
  int plain = 0;
  void SetFlag(bool on) { flags.push_back(on); }
  void SetLevel(float v) { values.push_back(v); }
  void Poke() { ++plain; }
  static void Reflect(engine::TypeBuilder<ControlsProbe>& t) {
    // These names are the "op" strings that the tests put into calls and scene text. An operation
    // that is not listed here cannot be bound, as the 'Jump' case shows.
    t.Operation("SetFlag", &ControlsProbe::SetFlag)
        .Operation("SetLevel", &ControlsProbe::SetLevel)
        .Operation("Poke", &ControlsProbe::Poke);
  }
};

class ControlsTest : public test::EngineFixture {
 protected:
  // Scene text names components by string, so the UI types and the probe have to be registered
  // before a scene is built.
  void SetUp() override {
    engine::RegisterUiTypes(engine::TypeRegistry::Instance());
    engine::TypeRegistry::Instance().Add<ControlsProbe>("ControlsProbe");
  }
  // A failed ASSERT returns from this helper only; the calling test goes on after it.
  void Load(const std::string& json) { ASSERT_EQ(test::LoadSceneText(Engine(), loader_, json), ""); }
  engine::SceneLoader loader_{""};
};

TEST_F(ControlsTest, ToggleAndSliderEventsPassTheirValueToCallsWithoutArgs) {
  auto* canvas = test::MakeCanvas(ActiveScene(), "Canvas");
  engine::GameObject* probeObject = ActiveScene().CreateObject("Probe");
  auto* probe = probeObject->AddComponent<ControlsProbe>();
  engine::GameObject* t = test::MakeRect(ActiveScene(), "Toggle", &canvas->transform(), {300, 300}, {100, 100});
  // The pointer finds controls through their graphics, so the toggle needs an Image of its own to
  // be hit.
  t->AddComponent<engine::Image>();
  auto* toggle = t->AddComponent<engine::Toggle>();
  engine::GameObject* check = ActiveScene().CreateObject("Check", &t->transform());
  toggle->graphic = check->AddComponent<engine::Image>();
  engine::GameObject* s = test::MakeRect(ActiveScene(), "Slider", &canvas->transform(), {1000, 300}, {400, 40});
  s->AddComponent<engine::Image>();
  auto* slider = s->AddComponent<engine::Slider>();
  // Done before a call is attached, so setting the range cannot add to the probe's values.
  slider->SetRange(0, 10);

  // The last member tells whether the call brings its own args. With false, the event's value is
  // passed to the operation.
  toggle->onValueChanged.calls.push_back({probeObject, "Probe", "ControlsProbe", "SetFlag", {}, false});
  // Explicit args win over the event's value; a call to a no-parameter
  // operation just runs.
  toggle->onValueChanged.calls.push_back({probeObject, "Probe", "ControlsProbe", "SetFlag", {true}, true});
  toggle->onValueChanged.calls.push_back({probeObject, "Probe", "ControlsProbe", "Poke", {}, false});
  slider->onValueChanged.calls.push_back({probeObject, "Probe", "ControlsProbe", "SetLevel", {}, false});

  auto& ui = engine::UiSystem::Of(Engine());
  // Down and up at the toggle's centre make one click, which turns the toggle from on to off.
  ui.PointerDown(0, {300, 300});
  ui.PointerUp(0, {300, 300});
  EXPECT_FALSE(toggle->isOn());
  // One click runs both SetFlag calls in list order: the first gets the event's false, the second
  // its own true.
  EXPECT_EQ(probe->flags, (std::vector<bool>{false, true}));
  EXPECT_EQ(probe->plain, 1);
  // The check mark is hidden through its renderer alpha; its object stays active.
  EXPECT_FLOAT_EQ(check->GetComponent<engine::Image>()->rendererAlpha(), 0.0f);
  toggle->SetIsOn(false);  // no change, no event
  // Turns the toggle on silently, so that the SetIsOn(false) further down is a real change and
  // raises an event.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(probe->flags.size(), 2u);
  toggle->SetIsOn(false);
  EXPECT_EQ(probe->flags, (std::vector<bool>{false, true, false, true}));

  // Values are clamped to the range; an unchanged value raises nothing.
  slider->SetValue(4.5f);
  slider->SetValue(25.0f);
  slider->SetValue(10.0f);
  slider->SetValue(-3.0f);
  // Four calls give three events: 4.5 is stored, 25 is cut to 10, 10 is then no change, and -3 is
  // raised to 0.
  EXPECT_EQ(probe->values, (std::vector<float>{4.5f, 10.0f, 0.0f}));
  slider->SetWholeNumbers(true);
  slider->SetValue(6.4f);
  EXPECT_FLOAT_EQ(slider->value(), 6.0f);
  // The pointer sets the value from its place along the slider: x 800..1200.
  ui.PointerDown(0, {900, 300});
  // 900 lies 100 of 400 units along the slider: 0.25 × 10 = 2.5, which whole-number mode turns
  // into 3.
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  // 1300 is past the right end, yet the slider that took the pointer down keeps following it and
  // stops at its maximum.
  ui.PointerMove(0, {1300, 300});
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  ui.PointerUp(0, {1300, 300});
  EXPECT_EQ(probe->values.back(), 10.0f);
  // Shrinking the range clamps the value and says so.
  slider->SetRange(0, 5);
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);
  EXPECT_EQ(probe->values.back(), 5.0f);
}

TEST_F(ControlsTest, SceneBindingsAreCheckedWhenReadAndNameTheCall) {
  // One onClick entry as JSON, and the part of the error that must explain why it is refused.
  struct Case {
    const char* call;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"target": "Nowhere", "type": "ControlsProbe", "op": "Poke"})", "no object at path 'Nowhere'"},
      {R"({"target": "Probe", "type": "NoSuchType", "op": "Poke"})", "unknown component type 'NoSuchType'"},
      {R"({"target": "Canvas", "type": "ControlsProbe", "op": "Poke"})", "object 'Canvas' has no ControlsProbe"},
      {R"({"target": "Probe", "type": "ControlsProbe", "op": "Jump"})", "has no operation 'Jump'"},
      {R"({"target": "Probe", "type": "ControlsProbe", "op": "SetFlag", "args": [true, false]})",
       "does not take 2 argument(s)"},
      {R"({"target": "Probe", "type": "ControlsProbe", "op": "Poke", "when": 1})", "unknown key 'when'"},
      {R"({"target": "Probe", "type": "GameObject", "op": "Destroy"})", "only SetActive"},
      {R"({"target": "Probe", "type": "GameObject", "op": "SetActive", "args": [1]})", "one argument, true or false"},
  };
  for (const Case& c : cases) {
    // The scene around the spliced-in call is the same for each case, so a refusal comes from the
    // call itself.
    std::string json = std::string(R"({"objects": [
      {"name": "Probe", "components": [{"type": "ControlsProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [)") +
                       c.call + "]}}]}]}]}";
    engine::Value v;
    std::string error;
    // The text has to parse, so that the failure below belongs to binding the call and not to the
    // JSON reader.
    ASSERT_TRUE(engine::ParseJson(json, "menu.json", v, error)) << error;
    engine::Scene scene(Engine(), "Menu", -1);
    EXPECT_FALSE(loader_.BuildFrom(scene, v, "menu.json", error));
    // The error must lead to the exact place: file, object path, component, field and index of the
    // call in its list.
    EXPECT_NE(error.find("menu.json: object 'Canvas/Play' component 'Button' field 'onClick': call 0"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // The failed build may have left objects behind, and the scene is a local that ends with this
    // pass of the loop.
    Engine().UnloadScene(scene);
  }
}

TEST_F(ControlsTest, AuthoredClickRunsItsCallsAndAFailingCallIsLoggedWithoutStoppingTheRest) {
  // Panel stands after the button that targets it, so a target may come later in the scene text.
  // The five calls count from 0 in the log messages checked below.
  Load(R"({"objects": [
    {"name": "Probe", "components": [{"type": "ControlsProbe"}]},
    {"name": "Doomed", "components": [{"type": "ControlsProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Doomed", "type": "ControlsProbe", "op": "Poke"},
        {"target": "Probe", "type": "ControlsProbe", "op": "Poke"},
        {"target": "Probe", "type": "ControlsProbe", "op": "SetLevel", "args": [0.25]},
        {"target": "Panel", "type": "GameObject", "op": "SetActive", "args": [true]},
        {"target": "Probe", "type": "GameObject", "op": "SetActive"}]}}]}]},
    {"name": "Panel", "active": false}]})");
  auto* probe = Engine().FindObject("Probe")->GetComponent<ControlsProbe>();
  auto* button = Engine().FindObject("Play")->GetComponent<engine::Button>();
  // Destroyed only after loading, so the binding was valid when it was read and the target is
  // missing when the button is pressed.
  Engine().DestroyNow(Engine().FindObject("Doomed"));
  button->Press();
  // The calls after the failed one still ran: one Poke, then SetLevel with its authored 0.25.
  EXPECT_EQ(probe->plain, 1);
  EXPECT_EQ(probe->values, (std::vector<float>{0.25f}));
  EXPECT_TRUE(Logged("UI event of 'Canvas/Play': call 0 (ControlsProbe.Poke on 'Doomed'): the target object is gone"));
  // Objects are switched by the GameObject calls; a click has no bool to pass.
  EXPECT_TRUE(Engine().FindObject("Panel") != nullptr);
  EXPECT_TRUE(Logged("call 4 (GameObject.SetActive on 'Probe'): GameObject.SetActive needs true or false, got null"));
  // The refused call 4 left its target as it was.
  EXPECT_TRUE(probe->gameObject().activeSelf());
  // The dump form of the event reads back as the same calls.
  engine::Value written = engine::ReadField(*button, "onClick");
  // All five calls are written, including the one whose target was destroyed.
  ASSERT_EQ(written.Size(), 5u);
  EXPECT_EQ(written.Items()[2].ToJson(), R"({"target":"Probe","type":"ControlsProbe","op":"SetLevel","args":[0.25]})");
}

}  // namespace
