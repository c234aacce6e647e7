// The menu's layout around the showroom plane: at the phone, desktop and 4:3
// screen shapes, no drawn menu graphic covers the plane, and the plane stays
// on screen. The plane's rectangle is its meshes' bounds projected by the
// menu camera; a graphic covers it if any point of a grid over that
// rectangle falls inside the graphic's own rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/portrait_cover.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "registration/register_all.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct ScreenBox {
  Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  bool Empty() const { return min.x > max.x; }
};

class ShowroomLayoutTest : public test::EngineFixture {
 protected:
  void LoadMenu() {
    RegisterAllTypes();
    std::vector<engine::BuildScene> build;
    engine::Value settings;
    std::string error;
    ASSERT_TRUE(loader_.ReadBuildList("build.json", build, settings, error)) << error;
    Engine().scenes().SetBuildList(build);
    Engine().scenes().SetBuilder(loader_.AsBuilder());
    ASSERT_TRUE(Engine().scenes().LoadNow(1, &error)) << error;
  }

  // The meshes under `path` (active ones), projected to screen pixels by the
  // camera the menu is seen through.
  ScreenBox OnScreen(const char* path, Vector2 screen) {
    ScreenBox box;
    engine::GameObject* models = Engine().ActiveScene().FindPath(path);
    const engine::Camera* camera = engine::Camera::Main(Engine());
    if (!models || !camera) return box;
    engine::CameraView view = engine::CameraView::From(camera, static_cast<int>(screen.x), static_cast<int>(screen.y));
    std::vector<engine::MeshRenderer*> renderers;
    models->GetComponentsInChildren(renderers, false);
    for (const engine::MeshRenderer* r : renderers) {
      if (!r->IsActiveAndEnabled()) continue;
      const engine::MeshData* mesh = engine::MeshLibrary::Find(r->mesh);
      if (!mesh) continue;
      Vector3 lo, hi;
      mesh->Bounds(lo, hi);
      const engine::Transform& t = r->transform();
      for (int corner = 0; corner < 8; ++corner) {
        Vector3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        Vector3 world = t.Position() + t.Rotation() * engine::Scale(local, t.LossyScale());
        Vector3 ndc = view.viewProjection.TransformPoint(world);
        Vector2 px{(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y};
        box.min = {std::min(box.min.x, px.x), std::min(box.min.y, px.y)};
        box.max = {std::max(box.max.x, px.x), std::max(box.max.y, px.y)};
      }
    }
    return box;
  }

  // Paths of the shown menu graphics that reach into `box`.
  std::vector<std::string> Covering(const ScreenBox& box, Vector2 screen) {
    std::vector<std::string> out;
    std::vector<engine::Graphic*> graphics;
    for (const auto& c : engine::UiSystem::Of(Engine()).Canvases()) {
      if (!c || !c->IsActiveAndEnabled()) continue;
      graphics.clear();
      c->gameObject().GetComponentsInChildren(graphics, false);
      for (engine::Graphic* g : graphics) {
        if (g->DrawnAlpha() < 0.02f || !engine::Canvas::Shows(g->gameObject())) continue;
        bool covers = false;
        for (int i = 1; i < 12 && !covers; ++i)
          for (int j = 1; j < 12 && !covers; ++j) {
            Vector2 p{box.min.x + (box.max.x - box.min.x) * static_cast<float>(i) / 12.0f,
                      box.min.y + (box.max.y - box.min.y) * static_cast<float>(j) / 12.0f};
            Vector2 local;
            engine::UiRect rect;
            covers = engine::ui::ScreenToLocal(g->gameObject(), p, screen, local, rect) && rect.Contains(local);
          }
        if (covers) out.push_back(g->gameObject().Path());
      }
    }
    return out;
  }

  engine::SceneLoader loader_{VOLANT_ASSETS_DIR};
};

// Before a plane is picked the menu shows the player's plane on its
// platform; the arrows turn to the showroom camera and its model.
TEST_F(ShowroomLayoutTest, NoMenuGraphicCoversThePlaneTheMenuShowsAtAnyScreenShape) {
  LoadMenu();
  const Vector2 screens[] = {{1280, 720}, {2340, 1080}, {1440, 1080}, {1920, 1080}};
  auto check = [&](const char* path, Vector2 screen, const char* when) {
    ScreenBox plane = OnScreen(path, screen);
    std::string at =
        std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) + " " + when;
    ASSERT_FALSE(plane.Empty()) << "no plane at " << at;
    EXPECT_GE(plane.min.x, 0) << at;
    EXPECT_LE(plane.max.x, screen.x) << at;
    EXPECT_GE(plane.min.y, 0) << at;
    EXPECT_LE(plane.max.y, screen.y) << at;
    std::string list;
    for (const std::string& p : Covering(plane, screen)) list += p + " ";
    EXPECT_TRUE(list.empty()) << "at " << at << " over the plane: " << list;
  };
  for (Vector2 screen : screens) {
    engine::UiSystem::Of(Engine()).SetScreenSize(screen);
    RunFor(4.0);  // the menu has faded in
    check("Plane", screen, "on the platform");
    // The showroom stands far off: no second plane at the edge of a wide screen.
    ScreenBox model = OnScreen("Showroom/Models", screen);
    EXPECT_TRUE(model.max.x < 0 || model.min.x > screen.x || model.max.y < 0 || model.min.y > screen.y)
        << "the showroom model shows beside the menu at " << screen.x << "x" << screen.y;
  }
  engine::GameObject* next = Engine().ActiveScene().FindPath("MainMenu/NextPlaneButton");
  ASSERT_NE(next, nullptr);
  for (Vector2 screen : screens) {
    engine::UiSystem::Of(Engine()).SetScreenSize(screen);
    ASSERT_EQ(engine::UiSystem::Of(Engine()).Click(*next), "");
    RunFor(0.5);
    check("Showroom/Models", screen, "in the showroom");
  }
}

TEST_F(ShowroomLayoutTest, APortraitScreenShowsTheTurnThePhoneCardInstead) {
  LoadMenu();
  engine::GameObject* card = Engine().ActiveScene().FindPath("RotateCanvas/Card");
  ASSERT_NE(card, nullptr);
  engine::UiSystem::Of(Engine()).SetScreenSize({1080, 2340});
  Step(2);
  EXPECT_TRUE(card->activeInHierarchy());
  // Nothing runs behind the card: game time stands while it shows.
  const double before = Engine().time().GameTime();
  RunFor(1.0);
  EXPECT_EQ(Engine().time().TimeScale(), 0.0f);
  EXPECT_EQ(Engine().time().GameTime(), before);
  // A desktop window says how to leave the card; a phone says to turn it.
  engine::GameObject* desktop = Engine().ActiveScene().FindPath("RotateCanvas/Card/DesktopLabel");
  engine::GameObject* phone = Engine().ActiveScene().FindPath("RotateCanvas/Card/Label");
  ASSERT_TRUE(desktop && phone);
  EXPECT_NE(desktop->activeInHierarchy(), phone->activeInHierarchy());
  engine::UiSystem::Of(Engine()).SetScreenSize({2340, 1080});
  Step(2);
  EXPECT_FALSE(card->activeInHierarchy());
  EXPECT_EQ(Engine().time().TimeScale(), 1.0f);
  RunFor(0.5);
  EXPECT_GT(Engine().time().GameTime(), before + 0.4) << "time runs again once the card is gone";
}

}  // namespace
