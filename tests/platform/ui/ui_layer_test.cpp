// Canvas groups, renderer opacity and its cross-fade, image fills, canvas
// scaling and the "click" script action.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene_io/script_actions.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector2;

// Checks opacity, fades, fills, scaling and scripted clicks without sending a pointer through the
// UI. The group, fade and click tests build small trees in the active scene, change one condition
// at a time and read the result back from the controls. The fill and scaling tests need no scene:
// they compute shapes and factors from plain values, with Area() turning a fill polygon into a
// single number.
class UiLayerTest : public test::EngineFixture {};

TEST_F(UiLayerTest, GroupAlphaMultipliesDownTheTreeAndGroupsGateInteraction) {
  auto* canvas = test::MakeCanvas(ActiveScene(), "C");
  engine::GameObject* outer = ActiveScene().CreateObject("Outer", &canvas->transform());
  auto* outerGroup = outer->AddComponent<engine::CanvasGroup>();
  engine::GameObject* inner = ActiveScene().CreateObject("Inner", &outer->transform());
  auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
  auto* button = test::MakeButton(ActiveScene(), "B", &inner->transform(), {100, 100});
  auto* image = button->gameObject().GetComponent<engine::Image>();
  image->color.a = 0.8f;
  image->SetRendererAlpha(0.5f);

  outerGroup->SetAlpha(0.5f);
  innerGroup->SetAlpha(2.0f);  // clamped
  EXPECT_FLOAT_EQ(innerGroup->alpha(), 1.0f);
  innerGroup->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(button->gameObject()), 0.25f);
  // Three separate factors meet here: the colour's 0.8, the renderer's 0.5 and 0.5 × 0.5 from the
  // two groups, so 0.1 is drawn.
  EXPECT_FLOAT_EQ(image->DrawnAlpha(), 0.8f * 0.5f * 0.25f);
  // A disabled group has no say; one that ignores its parents stops the walk.
  outerGroup->SetEnabled(false);
  // Only the inner group's 0.5 is left.
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(button->gameObject()), 0.5f);
  outerGroup->SetEnabled(true);
  innerGroup->ignoreParentGroups = true;
  // Again 0.5, but by another way: the outer group is enabled and the walk ends at the inner one
  // before reaching it.
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(button->gameObject()), 0.5f);
  // Put back so that the outer group's interactable flag reaches the button in the checks below.
  innerGroup->ignoreParentGroups = false;

  EXPECT_TRUE(button->IsInteractable());
  outerGroup->interactable = false;
  EXPECT_EQ(button->WhyNotInteractable(), "a canvas group above it is not interactable");
  outerGroup->interactable = true;
  canvas->SetEnabled(false);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FLOAT_EQ(canvas->enabled() ? 1.0f : 0.0f, 0.0f);
}

TEST_F(UiLayerTest, CrossFadeRunsOnScaledTimeUnlessToldOtherwise) {
  auto* canvas = test::MakeCanvas(ActiveScene(), "C");
  engine::GameObject* go = test::MakeRect(ActiveScene(), "Logo", &canvas->transform(), {100, 100}, {50, 50});
  auto* image = go->AddComponent<engine::Image>();
  image->SetRendererAlpha(0.0f);
  image->CrossFadeAlpha(1.0f, 2.0f);
  RunFor(1.0);
  // One of two seconds has passed, so the fade from 0 to 1 is halfway. The tolerance leaves room
  // for the length of a frame.
  EXPECT_NEAR(image->rendererAlpha(), 0.5f, 0.01f);
  // Frozen game: the scaled fade stands still…
  Engine().time().SetTimeScale(0.0f);
  // Frames still run at time scale 0; only scaled time stands still.
  RunFor(1.0);
  EXPECT_NEAR(image->rendererAlpha(), 0.5f, 0.01f);
  // …a real-time one does not, and replaces the running fade.
  image->CrossFadeAlpha(0.0f, 1.0f, true);
  RunFor(0.5);
  // The new fade starts from the current 0.5, not from 1: half of its one second brings it to
  // 0.25.
  EXPECT_NEAR(image->rendererAlpha(), 0.25f, 0.01f);
  // 0.5 + 0.6 runs past the end of the fade, so the alpha must be exactly 0 and not merely close.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(image->rendererAlpha(), 0.0f);
  EXPECT_FALSE(image->IsCrossFading());
  // Half time scale: half speed.
  Engine().time().SetTimeScale(0.5f);
  image->CrossFadeAlpha(1.0f, 1.0f);
  RunFor(1.0);
  // One real second at scale 0.5 is half a second of the one-second fade.
  EXPECT_NEAR(image->rendererAlpha(), 0.5f, 0.01f);
  // On an inactive object the target applies at once; the colour is untouched.
  go->SetActive(false);
  image->CrossFadeAlpha(0.2f, 5.0f);
  EXPECT_FLOAT_EQ(image->rendererAlpha(), 0.2f);
  EXPECT_EQ(image->color, engine::Color::White());
}

// Adds up the cross product of each edge's end points and halves the sum. A 2 × 1 rectangle from
// the origin gives 0 + 2 + 2 + 0 = 4, so 2. An empty polygon skips the loop and gives 0, which
// suits an empty fill.
double Area(const std::vector<Vector2>& poly) {
  double a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vector2& p = poly[i];
    // The remainder joins the last point to the first, closing the outline.
    const Vector2& q = poly[(i + 1) % poly.size()];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return a / 2;  // positive when counter-clockwise
}

TEST_F(UiLayerTest, FilledImagesShowTheirShareOfTheRectangle) {
  // 200 × 100 = 20000, so each expected area is the amount times 20000, for example 0.25 gives
  // 5000.
  const engine::UiRect rect{{0, 0}, {200, 100}};
  struct Case {
    engine::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    double area;
  };
  const Case cases[] = {
      {engine::FillMethod::Horizontal, 0, true, 0.25f, 5000}, {engine::FillMethod::Horizontal, 1, true, 0.5f, 10000},
      {engine::FillMethod::Vertical, 0, true, 0.3f, 6000},    {engine::FillMethod::Radial360, 0, true, 0.5f, 10000},
      {engine::FillMethod::Radial360, 2, false, 0.25f, 5000}, {engine::FillMethod::Radial360, 1, true, 0.75f, 15000},
      {engine::FillMethod::Radial360, 3, true, 1.0f, 20000},  {engine::FillMethod::Radial360, 0, false, 0.0f, 0},
  };
  // Shared by all cases, so FillRegion has to replace the old points instead of adding to them.
  std::vector<Vector2> poly;
  for (const Case& c : cases) {
    engine::FillRegion(rect, c.method, c.origin, c.clockwise, c.amount, poly);
    // The expected areas are not negative, so the outline must run counter-clockwise even where
    // the fill itself sweeps clockwise.
    EXPECT_NEAR(Area(poly), c.area, 1.0) << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                         << c.amount;
  }
  // Radial from the bottom, clockwise, a quarter: the bottom-left quarter of the sweep.
  engine::FillRegion(rect, engine::FillMethod::Radial360, 0, true, 0.125f, poly);
  // An eighth of a turn from the middle of the bottom edge stays left of the centre (100, 50) and
  // below it. A sweep the other way would cross x = 100. The margin allows for float rounding.
  for (const Vector2& p : poly) EXPECT_LE(p.x, 100.0f + 1e-3f);
  for (const Vector2& p : poly) EXPECT_LE(p.y, 50.0f + 1e-3f);

  engine::Image image;
  image.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  image.SetFillAmount(-1.0f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(UiLayerTest, CanvasScalingBlendsWidthAndHeight) {
  engine::Canvas c;
  c.referenceResolution = {1000, 500};
  struct Case {
    float match;
    Vector2 screen;
    float scale;
  };
  // At 2000 × 500 the width ratio is 2 and the height ratio 1. An even match gives √2, about
  // 1.414, and not the plain mean 1.5, so the ratios are blended as powers. At 500 × 250 both
  // ratios are 0.5 and the match makes no difference.
  const Case cases[] = {
      {0.0f, {2000, 500}, 2.0f},
      {1.0f, {2000, 500}, 1.0f},
      {0.5f, {2000, 500}, std::sqrt(2.0f)},
      {0.5f, {500, 250}, 0.5f},
  };
  for (const Case& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFactor(k.screen), k.scale, 1e-4) << k.match;
  }
}

TEST_F(UiLayerTest, ClickActionPressesTheNamedControlOrSaysWhyNot) {
  engine::RegisterUiTypes(engine::TypeRegistry::Instance());
  const engine::ScriptAction* click = engine::ScriptActions::Find("click");
  // ASSERT, because the run helper below dereferences this pointer.
  ASSERT_NE(click, nullptr);
  auto* canvas = test::MakeCanvas(ActiveScene(), "Canvas");
  auto* play = test::MakeButton(ActiveScene(), "Play", &canvas->transform(), {300, 300});
  int clicks = 0;
  play->onClick.AddListener([&](const engine::Value&) { ++clicks; });
  // Something lying over the button does not stop a scripted click.
  engine::GameObject* cover = test::MakeRect(ActiveScene(), "Cover", &canvas->transform(), {300, 300}, {900, 900});
  cover->AddComponent<engine::Image>();
  ActiveScene().CreateObject("Plain");

  // Wraps the name as a script step would carry it. The action returns an empty string when it
  // pressed the control, else the reason why not.
  auto run = [&](const char* name) {
    return (*click)(Engine(), engine::Value::MakeObject({{"click", engine::Value(name)}}));
  };
  EXPECT_EQ(run("Play"), "");
  // A path from the root works as well as the bare name.
  EXPECT_EQ(run("Canvas/Play"), "");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(run("Missing"), "click: no object named 'Missing'");
  EXPECT_EQ(run("Plain"), "click: 'Plain' has no UI control");
  play->interactable = false;
  EXPECT_EQ(run("Play"), "click: 'Canvas/Play' is not interactable: it is not interactable");
  // Restored so that the next refusal can only come from the inactive object.
  play->interactable = true;
  play->gameObject().SetActive(false);
  EXPECT_EQ(run("Play"), "click: 'Canvas/Play' is not interactable: it is inactive");
  play->gameObject().SetActive(true);
  auto* group = canvas->gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  // A cover is ignored, but a group that lets rays through is not: a pointer could not reach the
  // control either.
  EXPECT_NE(run("Play").find("does not block raycasts"), std::string::npos);
  // Still the two clicks from the start, so none of the refused runs pressed the button.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
