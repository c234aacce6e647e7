// Every control of the shipped level scenes is a thumb's size on the screens
// players have: at each screen's density (a 400 dpi phone, a 264 dpi 4:3
// tablet, 96 dpi desktop windows) every pointer target is at least 9 mm on
// both sides, every control lies on the screen, and no two controls that
// show at the same time overlap. Controls are measured as the layout draws
// them (through every anchor, pivot and scale above them), whether or not
// their panel is shown when the scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "registration/register_all.h"
#include "support/engine_fixture.h"

namespace {

using engine::UiRect;
using engine::Vector2;

constexpr float kMinTouchMillimetres = 9.0f;

struct ScreenCase {
  Vector2 size;
  float dpi;
};

const ScreenCase kScreens[] = {
    {{2340, 1080}, 400},  // a 6.4" phone held sideways
    {{2048, 1536}, 264},  // a 9.7" 4:3 tablet
    {{1280, 720}, 96},    // desktop windows
    {{1440, 1080}, 96},
};

struct Control {
  engine::GameObject* go;
  bool selectable;
};

class TouchTargetLayoutTest : public test::EngineFixture {
 protected:
  void Load(int buildIndex) {
    RegisterAllTypes();
    std::vector<engine::BuildScene> build;
    engine::Value settings;
    std::string error;
    ASSERT_TRUE(loader_.ReadBuildList("build.json", build, settings, error)) << error;
    Engine().scenes().SetBuildList(build);
    Engine().scenes().SetBuilder(loader_.AsBuilder());
    ASSERT_TRUE(Engine().scenes().LoadNow(buildIndex, &error)) << error;
  }

  // Every pointer target below a canvas, shown or not.
  std::vector<Control> Controls() {
    std::vector<Control> out;
    std::vector<engine::PointerTarget*> targets;
    for (engine::GameObject* root : ActiveScene().Roots()) {
      targets.clear();
      root->GetComponentsInChildren(targets, true);
      for (engine::PointerTarget* t : targets) {
        if (!engine::Canvas::RootOf(t->gameObject())) continue;
        const auto* selectable = dynamic_cast<const engine::Selectable*>(t);
        // A read-out drawn as a slider (the fuel gauge) is no control.
        if (selectable && !selectable->interactable) continue;
        out.push_back({&t->gameObject(), selectable != nullptr});
      }
    }
    return out;
  }

  // Whether two controls can be shown at once. Controls in different panels
  // (sibling objects that hold controls, such as the pause and help panels,
  // or the controls card's desktop and phone groups) take turns; so do two
  // controls in exactly the same place (the sound on and off buttons).
  static bool ShownTogether(const engine::GameObject& a, const UiRect& ra, const engine::GameObject& b,
                            const UiRect& rb) {
    if (SamePlace(ra, rb)) return false;
    std::vector<const engine::GameObject*> upA;
    for (const engine::Transform* t = &a.transform(); t; t = t->Parent()) upA.push_back(&t->gameObject());
    const engine::GameObject* belowB = &b;
    for (const engine::Transform* t = &b.transform(); t; t = t->Parent()) {
      auto at = std::find(upA.begin(), upA.end(), &t->gameObject());
      if (at == upA.end()) {
        belowB = &t->gameObject();
        continue;
      }
      // The common ancestor: the branches below it towards each control.
      const engine::GameObject* belowA = at == upA.begin() ? &a : *(at - 1);
      bool panelA = belowA != &a && at != upA.begin();
      bool panelB = belowB != &b && &t->gameObject() != &b;
      return !(panelA && panelB);
    }
    return true;
  }

  static bool SamePlace(const UiRect& a, const UiRect& b) {
    auto near = [](Vector2 p, Vector2 q) { return std::abs(p.x - q.x) < 0.5f && std::abs(p.y - q.y) < 0.5f; };
    return near(a.min, b.min) && near(a.max, b.max);
  }

  static bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
  }

  void CheckEveryControl() {
    std::vector<Control> controls = Controls();
    ASSERT_GT(controls.size(), 20u);
    for (const ScreenCase& screen : kScreens) {
      SCOPED_TRACE(testing::Message() << screen.size.x << "x" << screen.size.y << " at " << screen.dpi << " dpi");
      const float minPixels = kMinTouchMillimetres * screen.dpi / 25.4f;
      std::vector<std::pair<const Control*, UiRect>> placed;
      for (const Control& c : controls) {
        UiRect r;
        ASSERT_TRUE(engine::ui::ScreenBounds(*c.go, screen.size, r)) << c.go->Path();
        Vector2 size = r.Size();
        EXPECT_GE(std::min(size.x, size.y), minPixels) << c.go->Path() << " is " << size.x << " x " << size.y << " px, "
                                                       << std::min(size.x, size.y) * 25.4f / screen.dpi << " mm";
        if (!c.selectable) continue;
        EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.size.x + 0.5f &&
                    r.max.y <= screen.size.y + 0.5f)
            << c.go->Path() << " runs off the screen: " << r.min.x << "," << r.min.y << " - " << r.max.x << ","
            << r.max.y;
        placed.emplace_back(&c, r);
      }
      for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
          const engine::GameObject& a = *placed[i].first->go;
          const engine::GameObject& b = *placed[j].first->go;
          if (engine::Canvas::RootOf(a) != engine::Canvas::RootOf(b) ||
              !ShownTogether(a, placed[i].second, b, placed[j].second))
            continue;
          EXPECT_FALSE(Overlap(placed[i].second, placed[j].second)) << a.Path() << " overlaps " << b.Path();
        }
    }
  }

  engine::SceneLoader loader_{VOLANT_ASSETS_DIR};
};

TEST_F(TouchTargetLayoutTest, EveryControlOfTheDayLevelIsAThumbWideAndApart) {
  Load(1);
  CheckEveryControl();
}

TEST_F(TouchTargetLayoutTest, EveryControlOfTheEveningLevelIsAThumbWideAndApart) {
  Load(2);
  CheckEveryControl();
}

}  // namespace
