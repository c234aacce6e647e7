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

}  // namespace
