// The in-flight display of the shipped level scene laid out on the screens
// players have: every read-out on screen, clear of the others and of the
// pause button, at desktop and phone shapes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene_io/scene_loader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "registration/register_all.h"
#include "support/engine_fixture.h"
#include "support/prefab_scene.h"

namespace {

using engine::UiRect;
using engine::Vector2;

class HudLayoutTest : public test::EngineFixture {
 protected:
  // The screen rectangle (pixels) of a direct child of a root canvas;
  // `below` adds room under it (labels hanging off its bottom edge).
  UiRect ScreenRect(const std::string& path, Vector2 screen, float below = 0) {
    engine::GameObject* go = ActiveScene().FindPath(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return {};
    const engine::Canvas* canvas = engine::Canvas::RootOf(*go);
    const auto* rt = go->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(canvas && rt && go->transform().Parent() == &canvas->transform()) << path;
    if (!canvas || !rt) return {};
    const UiRect parent{{0, 0}, canvas->Size(screen)};
    const Vector2 pivot = rt->PivotInParent(parent);
    const UiRect local = rt->LocalRect(parent);
    const float k = canvas->ScaleFactor(screen);
    return {(pivot + local.min - Vector2{0, below}) * k, (pivot + local.max) * k};
  }
  static bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
};

TEST_F(HudLayoutTest, ReadOutsStayOnScreenAndApartAtEveryScreenShape) {
  std::string error;
  RegisterAllTypes();
  auto loader = std::make_shared<engine::SceneLoader>(test::AssetsDir());
  Engine().scenes().SetBuildList({{0, "Level1", "scenes/level1.json"}});
  Engine().scenes().SetBuilder(loader->AsBuilder());
  ASSERT_TRUE(Engine().scenes().LoadNow(0, &error)) << error;
  struct Item {
    const char* path;
    float below;
  } items[] = {{"FlightHud/FuelGauge", 40},   {"FlightHud/LowFuel", 0},  {"FlightHud/CourseBack", 0},
               {"FlightHud/SpeedBack", 0},    {"FlightHud/TurnBack", 0}, {"FlightHud/Prompt", 0},
               {"PauseCanvas/PauseButton", 0}};
  for (Vector2 screen :
       {Vector2{1280, 720}, Vector2{1920, 1080}, Vector2{2340, 1080}, Vector2{2400, 1080}, Vector2{1024, 768}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    std::vector<UiRect> rects;
    for (const Item& it : items) {
      UiRect r = ScreenRect(it.path, screen, it.below);
      EXPECT_GE(r.min.x, 0) << it.path;
      EXPECT_GE(r.min.y, 0) << it.path;
      EXPECT_LE(r.max.x, screen.x) << it.path;
      EXPECT_LE(r.max.y, screen.y) << it.path;
      rects.push_back(r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << items[i].path << " and " << items[j].path;
  }
}

}  // namespace
