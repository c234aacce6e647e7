// The renderer's batching, drawn by the real GL renderer with the offscreen
// video driver: instanced copies give the same picture as one draw per copy,
// the counters count what reaches GL, the frame's shared uniforms are seen
// by the next frame, and coarse stand-ins only show where they cannot be
// told apart. Every test skips with the reason when no GL context can be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_settings.h"
#include "platform/window/window_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::RgbaImage;
using engine::Vector3;

constexpr int kWidth = 320, kHeight = 180;

class BatchedDrawingTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string error;
    window = engine::WindowSystem::Create(Engine(), options, error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    quality = engine::RenderQuality::Current();
    look = Create("Look")->AddComponent<engine::RenderSettings>();
    look->skyTopColor = look->skyHorizonColor = look->groundColor = {0.05f, 0.05f, 0.1f};
    look->fogDensity = 0;
    auto* go = Create("Main Camera");
    go->SetTag(engine::Camera::kMainCameraTag);
    camera = go->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    engine::RenderQuality::Current() = quality;
    EngineFixture::TearDown();
  }

  engine::MeshRenderer* MakeMesh(const char* mesh, Vector3 position, Vector3 scale, Color color) {
    auto* go = Create(mesh);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
  }

  RgbaImage Frame() {
    Step();
    RgbaImage img;
    EXPECT_TRUE(window->CaptureFrame(img));
    return img;
  }

  // Largest difference of any channel of any pixel, in 0..255.
  static int WorstDifference(const RgbaImage& a, const RgbaImage& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
      worst = std::max(worst, std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i])));
    return worst;
  }

  engine::WindowSystem* window = nullptr;
  engine::RenderSettings* look = nullptr;
  engine::Camera* camera = nullptr;
  engine::RenderQuality quality;
};

TEST_F(BatchedDrawingTest, InstancedCopiesDrawTheSamePictureAsOneDrawPerCopy) {
  // Twelve spheres of one mesh in their own colours, poses and scales (some
  // glowing), four buildings (their copies shaded apart by where they
  // stand) and five blended panes one behind the other, whose back-to-front
  // order shows in the colour they mix to.
  for (int i = 0; i < 12; ++i) {
    float x = -4.5f + 0.8f * static_cast<float>(i), y = i % 2 == 0 ? -1.0f : 1.0f;
    auto* s = MakeMesh("sphere", {x, y, 9.0f + 0.5f * static_cast<float>(i % 4)},
                       {0.7f + 0.05f * static_cast<float>(i), 0.9f, 0.7f},
                       {0.2f + 0.06f * static_cast<float>(i), 0.9f - 0.07f * static_cast<float>(i), 0.4f});
    s->transform().SetEulerAngles({10.0f * static_cast<float>(i), 25.0f * static_cast<float>(i), 0});
    if (i % 3 == 0) s->emission = {0.3f, 0.1f, 0};
  }
  for (int i = 0; i < 4; ++i)
    MakeMesh("building", {-3.0f + 2.0f * static_cast<float>(i), -2.5f, 14}, {0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f});
  const Color panes[] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.5f}, {1, 1, 0, 0.5f}, {0, 1, 1, 0.5f}};
  for (int i = 0; i < 5; ++i) MakeMesh("box", {2.5f, 0.5f, 5.0f + static_cast<float>(i)}, {1.5f, 1.5f, 0.1f}, panes[i]);
  window->SetCoarseMeshes(false);

  RgbaImage batched = Frame();
  engine::RenderFrameStats on = window->LastFrame();
  window->SetInstancing(false);
  RgbaImage single = Frame();
  engine::RenderFrameStats off = window->LastFrame();

  EXPECT_LE(WorstDifference(batched, single), 2) << "the same picture either way";
  EXPECT_EQ(on.instances, off.instances) << "every copy drawn both ways";
  // One draw per mesh instead of one per copy: 11 + 3 + 4 calls fewer.
  EXPECT_EQ(off.drawCalls - on.drawCalls, 18) << on.drawCalls << " vs " << off.drawCalls;
  // The scene is really there (not two equally empty frames).
  const std::uint8_t* pane = batched.At(kWidth / 2 + 60, kHeight / 2 - 8);
  EXPECT_GT(pane[0] + pane[1] + pane[2], 150);
}

TEST_F(BatchedDrawingTest, PerFrameWorkDoesNotGrowWithTheNumberOfCopies) {
  window->SetCoarseMeshes(false);
  std::vector<engine::MeshRenderer*> spheres;
  for (int i = 0; i < 30; ++i) {
    float x = -5.0f + static_cast<float>(i % 10), y = -1.5f + 1.5f * static_cast<float>(i / 10);
    spheres.push_back(MakeMesh("sphere", {x, y, 12}, {0.8f, 0.8f, 0.8f}, {0.9f, 0.3f, 0.2f}));
  }
  for (std::size_t i = 1; i < spheres.size(); ++i) spheres[i]->SetEnabled(false);
  Frame();
  engine::RenderFrameStats one = window->LastFrame();
  for (auto* s : spheres) s->SetEnabled(true);
  Frame();
  engine::RenderFrameStats thirty = window->LastFrame();

  EXPECT_EQ(thirty.instances - one.instances, 29);
  EXPECT_EQ(thirty.drawCalls, one.drawCalls) << "thirty copies, one draw";
  EXPECT_EQ(thirty.uniformUploads, one.uniformUploads) << "per-copy data goes in the instance buffer";
  EXPECT_EQ(thirty.programBinds, one.programBinds);
  EXPECT_EQ(thirty.textureBinds, one.textureBinds);
  EXPECT_EQ(thirty.bufferUploads, one.bufferUploads) << "all copies in one upload";
  EXPECT_GT(one.programBinds, 0) << "the counters count";
  EXPECT_GT(one.bufferUploads, 0);

  window->SetInstancing(false);
  Frame();
  engine::RenderFrameStats each = window->LastFrame();
  EXPECT_EQ(each.drawCalls - thirty.drawCalls, 29) << "drawn one by one, each copy is a draw";
  EXPECT_EQ(each.uniformUploads, thirty.uniformUploads);
  Frame();
  EXPECT_EQ(window->LastFrame().drawCalls, each.drawCalls) << "counts are per frame, not running totals";
}

TEST_F(BatchedDrawingTest, AChangeOfTheSharedUniformsShowsInTheNextFrame) {
  // The sky reads only the frame's shared uniforms; the box is placed by the
  // camera's view, which is one of them too.
  MakeMesh("box", {0, 0, 6}, {2, 2, 2}, {1, 0, 0});
  look->skyTopColor = {0, 0, 1};
  RgbaImage blue = Frame();
  const std::uint8_t* top = blue.At(kWidth / 2, 0);
  EXPECT_GT(top[2], top[0] + 80) << "the sky's top colour";
  const std::uint8_t* centre = blue.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre[0], centre[2] + 80) << "the box ahead";

  look->skyTopColor = {1, 0, 0};
  camera->transform().SetEulerAngles({0, 90, 0});  // the box now lies to the left, out of view
  RgbaImage red = Frame();
  top = red.At(kWidth / 2, 0);
  EXPECT_GT(top[0], top[2] + 80) << "the new top colour, at once";
  centre = red.At(kWidth / 2, kHeight / 2);
  EXPECT_LT(centre[0], 100) << "the new view, at once";
}

TEST_F(BatchedDrawingTest, CoarseStandInsShowOnlyWhereTheyCannotBeToldApart) {
  look->skyTopColor = look->skyHorizonColor = look->groundColor = {0, 0, 0};
  std::vector<engine::MeshRenderer*> copies;
  const char* meshes[] = {"sphere", "bird", "ring", "torus"};
  for (int i = 0; i < 8; ++i) {
    auto* r = MakeMesh(meshes[i % 4], {-18.0f + 5.0f * static_cast<float>(i), i % 2 == 0 ? -3.0f : 3.0f, 45}, {3, 3, 3},
                       {0.9f, 0.8f, 0.3f});
    r->transform().SetEulerAngles({60, 20.0f * static_cast<float>(i), 0});
    copies.push_back(r);
  }
  RgbaImage coarse = Frame();
  EXPECT_EQ(window->LastFrame().coarse, 8) << "all far enough";
  window->SetCoarseMeshes(false);
  RgbaImage full = Frame();
  EXPECT_EQ(window->LastFrame().coarse, 0);

  // Where the shapes cover, both pictures agree but for edge pixels.
  int covered = 0, apart = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* a = coarse.At(x, y);
      const std::uint8_t* b = full.At(x, y);
      if (a[0] + b[0] < 40) continue;
      ++covered;
      if (std::abs(a[0] - b[0]) > 80) ++apart;
    }
  EXPECT_GT(covered, 200);
  EXPECT_LT(apart * 20, covered) << apart << " of " << covered << " pixels tell the stand-ins apart";

  window->SetCoarseMeshes(true);
  for (auto* r : copies) r->transform().SetPosition(r->transform().Position() * (8.0f / 45.0f));
  Frame();
  EXPECT_EQ(window->LastFrame().coarse, 0) << "up close the full meshes";
}

TEST_F(BatchedDrawingTest, ALargeMeshLeavesOutOnlyThePartsOutOfView) {
  look->skyTopColor = look->skyHorizonColor = look->groundColor = {1, 0, 1};  // magenta: nothing drawn
  window->SetCoarseMeshes(false);
  auto* island = MakeMesh("island", {0, 0, 0}, {400, 120, 400}, {0.3f, 0.7f, 0.3f});
  camera->transform().SetPosition({0, 500, 0});
  camera->transform().SetEulerAngles({90, 0, 0});  // straight down on it
  Frame();
  int whole = window->LastFrame().triangles;
  EXPECT_EQ(whole, engine::MeshLibrary::Find("island")->TriangleCount()) << "all of it in view";

  // Low over its middle, looking down along it: the ground fills the lower
  // part of the view, and the half behind is not drawn.
  camera->transform().SetPosition({0, 60, 0});
  camera->transform().SetEulerAngles({35, 0, 0});
  RgbaImage low = Frame();
  int part = window->LastFrame().triangles;
  EXPECT_GT(part, 0);
  EXPECT_LT(part, whole) << "parts out of view left out";
  int holes = 0;
  for (int y = kHeight * 3 / 4; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* p = low.At(x, y);
      if (p[0] > 200 && p[2] > 200 && p[1] < 60) ++holes;
    }
  EXPECT_EQ(holes, 0) << "no gap where ground in view was left out";
  (void)island;
}

TEST_F(BatchedDrawingTest, TheDrawnSetFollowsObjectsMadeShownHiddenAndDestroyedBetweenFrames) {
  // The renderer keeps its list of renderers between frames: every way a
  // renderer joins or leaves the scene must reach the next frame.
  window->SetCoarseMeshes(false);
  auto* first = MakeMesh("sphere", {-1.5f, 0, 8}, {1, 1, 1}, {0.9f, 0.3f, 0.2f});
  Frame();
  const int one = window->LastFrame().instances;
  EXPECT_GT(one, 0);
  auto* second = MakeMesh("box", {1.5f, 0, 8}, {1, 1, 1}, {0.2f, 0.9f, 0.3f});
  Frame();
  EXPECT_EQ(window->LastFrame().instances, one + 1) << "made";
  second->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(window->LastFrame().instances, one) << "its object hidden";
  second->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(window->LastFrame().instances, one + 1) << "shown again";
  first->SetEnabled(false);
  Frame();
  EXPECT_EQ(window->LastFrame().instances, one) << "disabled";
  first->SetEnabled(true);
  Engine().Destroy(&second->gameObject());
  Step();
  Frame();
  EXPECT_EQ(window->LastFrame().instances, one) << "destroyed";
  // A renderer's own fields still count every frame without any activation.
  first->color.a = 0;
  Frame();
  EXPECT_EQ(window->LastFrame().instances, one - 1) << "made fully transparent";
}

}  // namespace
