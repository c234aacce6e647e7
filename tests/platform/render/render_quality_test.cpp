// The quality defaults per driver: a software rasteriser starts without the
// shadow map, a GPU with it; effects start on everywhere.
#include "platform/render/render_quality.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderQualityTest, SoftwareRasterisersStartWithoutShadowsAndGpusWithThem) {
  struct Case {
    const char* renderer;
    bool shadows;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {"softpipe", false},
      {"Google SwiftShader", false},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", false},
      {"Mali-G78", true},
      {"Adreno (TM) 650", true},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", true},
      {"", true},
  };
  for (const Case& c : cases) {
    engine::RenderQuality q = engine::RenderQuality::DefaultsFor(c.renderer);
    EXPECT_EQ(q.shadows, c.shadows) << c.renderer;
    EXPECT_TRUE(q.effects) << c.renderer;
    EXPECT_GT(q.shadowMapSize, 0) << c.renderer;
  }
}

// Auto draws at full size on a GPU; on a software rasteriser it takes the
// largest choice that keeps the scene within its pixel budget, so a phone's
// screen is drawn smaller than a desktop window. A chosen scale holds
// whatever the window.
TEST(RenderQualityTest, AutoKeepsASoftwareRasterisersSceneWithinItsBudgetAndAChoiceHolds) {
  struct Case {
    const char* renderer;
    int width, height;
    float scale;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1280, 720, 1.0f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1366, 768, 0.75f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1920, 1080, 0.5f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 2340, 1080, 0.5f},
      {"softpipe", 1600, 900, 0.75f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 7680, 4320, 0.5f},  // never below the smallest choice
      {"Mali-G78", 2340, 1080, 1.0f},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 3840, 2160, 1.0f},
  };
  for (const Case& c : cases) {
    engine::RenderQuality q = engine::RenderQuality::DefaultsFor(c.renderer);
    EXPECT_TRUE(q.resolutionAuto);
    EXPECT_FLOAT_EQ(q.ScaleFor(c.width, c.height), c.scale) << c.renderer << " " << c.width << "x" << c.height;
    int w = 0, h = 0;
    q.SceneSize(c.width, c.height, w, h);
    EXPECT_EQ(w, static_cast<int>(static_cast<float>(c.width) * c.scale + 0.5f));
    EXPECT_EQ(h, static_cast<int>(static_cast<float>(c.height) * c.scale + 0.5f));
    q.resolutionAuto = false;
    q.resolutionScale = 0.5f;
    EXPECT_FLOAT_EQ(q.ScaleFor(c.width, c.height), 0.5f);
  }
  engine::RenderQuality tiny;
  tiny.resolutionAuto = false;
  tiny.resolutionScale = 0.5f;
  int w = 0, h = 0;
  tiny.SceneSize(1, 1, w, h);
  EXPECT_EQ(w, 1) << "never an empty frame";
  EXPECT_EQ(h, 1);
}

}  // namespace
