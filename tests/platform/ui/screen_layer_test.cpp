// Screen layers: engine systems that show shapes over every canvas and may
// hold the screen. The renderer and the window only see this interface.
#include "platform/ui/screen_layer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine_system.h"
#include "support/engine_fixture.h"

namespace {

// Registers small engine systems and checks what CollectScreenShapes and ScreenHolder make of
// them. TestLayer is both a system and a ScreenLayer: it adds one rectangle whose red channel
// carries its tag, which tells the tests which layer a shape came from, and it holds the screen on
// request.
class TestLayer : public engine::EngineSystem, public engine::ScreenLayer {
 public:
  explicit TestLayer(float tag) : tag_(tag) {}
  bool holds = false;

  void AppendShapes(int width, int height, float pixelRatio, std::vector<engine::ScreenShape>& out) const override {
    engine::ScreenShape s;
    // Only the width is multiplied by the ratio, so all three arguments show in the result: 200 *
    // 2 = 400 across, with the height left at 100.
    s.rect = {{0, 0}, {static_cast<float>(width) * pixelRatio, static_cast<float>(height)}};
    s.color = {tag_, 0, 0, 1};
    out.push_back(s);
  }
  bool HoldsScreen() const override { return holds; }

 private:
  float tag_;
};

class PlainSystem : public engine::EngineSystem {};

using ScreenLayerTest = test::EngineFixture;

TEST_F(ScreenLayerTest, ShapesComeInSystemOrderAndSystemsThatAreNoLayerAddNone) {
  Engine().AddSystem(std::make_unique<TestLayer>(0.25f));
  Engine().AddSystem(std::make_unique<PlainSystem>());
  Engine().AddSystem(std::make_unique<TestLayer>(0.75f));
  std::vector<engine::ScreenShape> shapes(3);  // stale shapes are dropped
  engine::CollectScreenShapes(Engine(), 200, 100, 2, shapes);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_FLOAT_EQ(shapes[0].color.r, 0.25f);
  EXPECT_FLOAT_EQ(shapes[1].color.r, 0.75f);
  EXPECT_FLOAT_EQ(shapes[0].rect.max.x, 400);  // the frame's size and ratio reach the layer
  EXPECT_FLOAT_EQ(shapes[0].rect.max.y, 100);
}

TEST_F(ScreenLayerTest, TheFirstLayerHoldingTheScreenIsTheHolder) {
  auto* first = Engine().AddSystem(std::make_unique<TestLayer>(0));
  auto* second = Engine().AddSystem(std::make_unique<TestLayer>(1));
  EXPECT_EQ(engine::ScreenHolder(Engine()), nullptr);
  second->holds = true;
  EXPECT_EQ(engine::ScreenHolder(Engine()), second);
  // The second layer still holds here, so the order of adding decides, not which layer took the
  // screen earlier.
  first->holds = true;
  EXPECT_EQ(engine::ScreenHolder(Engine()), first);
  first->holds = second->holds = false;
  EXPECT_EQ(engine::ScreenHolder(Engine()), nullptr);
}

}  // namespace
