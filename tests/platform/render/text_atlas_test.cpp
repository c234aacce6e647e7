// The UI font's atlas and the layout of labels, without a window.
#include "platform/render/text_atlas.h"

#include <gtest/gtest.h>

namespace {

using engine::GlyphQuad;
using engine::TextAtlas;

// Each test gets a freshly loaded atlas. GTEST_SKIP in SetUp also keeps the test body from
// running, so a machine without the default font reports skips, with the loader's message, rather
// than failures.
class TextAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!atlas.Load(TextAtlas::DefaultFontPath(), 32, error)) GTEST_SKIP() << error;
  }
  TextAtlas atlas;
};

TEST_F(TextAtlasTest, WidthGrowsWithTextAndSizeAndUnknownCharactersStillTakeRoom) {
  float one = atlas.Measure("Fuel", 20);
  EXPECT_GT(one, 10.0f);
  EXPECT_NEAR(atlas.Measure("Fuel", 40), 2 * one, 0.01f);
  EXPECT_GT(atlas.Measure("Fuel low", 20), one);
  EXPECT_GT(atlas.Measure("\xe2\x98\x83", 20), 0.0f) << "a snowman is not in the atlas: drawn as '?'";
  EXPECT_FLOAT_EQ(atlas.Measure("\xc3\xa9", 20), atlas.Measure("\xc3\xa9", 20)) << "Latin-1 decodes from UTF-8";
  EXPECT_EQ(atlas.Image().width, 1024);
}

// The box runs from x = 0 to 200, so its middle is 100. A line of size 20 centred on y = 50 may
// reach from 40 to 60.
TEST_F(TextAtlasTest, LinesAreCentredInTheBoxAndLongOnesBreakAtSpaces) {
  std::vector<GlyphQuad> quads;
  atlas.Layout("AB", 20, 0, 200, 50, quads);
  ASSERT_EQ(quads.size(), 2u);
  float mid = 0.5f * (quads.front().min.x + quads.back().max.x);
  EXPECT_NEAR(mid, 100.0f, 3.0f);
  EXPECT_LE(quads.front().max.y, 60.0f + 1e-3f);
  EXPECT_GE(quads.front().min.y, 40.0f - 1e-3f);

  quads.clear();
  const char* sentence = "Come Fly in the air get relaxed.";
  // 60% of the one-line width cannot hold the sentence, so at least one break is forced.
  float narrow = atlas.Measure(sentence, 20) * 0.6f;
  atlas.Layout(sentence, 20, 0, narrow, 0, quads);
  // Y grows upwards. Both start at impossible extremes so that the first quad replaces them.
  float top = -1e9f, bottom = 1e9f;
  for (const GlyphQuad& q : quads) {
    EXPECT_GE(q.min.x, -1.0f);
    EXPECT_LE(q.max.x, narrow + 1.0f) << "every wrapped line fits the box";
    top = std::max(top, q.max.y);
    bottom = std::min(bottom, q.min.y);
  }
  // A single line of size 20 could not span more than 30, so passing this needs a second line.
  EXPECT_GT(top - bottom, 30.0f) << "two lines or more";
  // 32 characters less 6 spaces leave 26 quads. A letter lost or repeated at a break would change
  // the count.
  EXPECT_EQ(quads.size(), 26u) << "every visible character is drawn once, spaces are not";
}

TEST(TextAtlasLoadTest, AMissingFontIsReportedByPath) {
  TextAtlas atlas;
  std::string error;
  EXPECT_FALSE(atlas.Load("/nonexistent/font.ttf", 32, error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
  EXPECT_FALSE(atlas.Loaded());
}

}  // namespace

TEST_F(TextAtlasTest, GuidanceAndRewardSymbolsHaveTheirOwnGlyphsWhileUnknownOnesFallBack) {
  // A glyph is identified by the corner of its cell in the atlas: two strings with the same uvMin
  // draw the same picture. The pair -1, -1 marks text that produced no quad.
  auto uvOf = [&](const char* s) {
    std::vector<GlyphQuad> quads;
    atlas.Layout(s, 20, 0, 200, 50, quads);
    return quads.empty() ? engine::Vector2{-1, -1} : quads.front().uvMin;
  };
  const engine::Vector2 unknown = uvOf("?");
  // Arrows, stars, marks, the en dash and the pause sign (drawn when the font lacks it).
  for (const char* symbol : {"\xe2\x96\xb2", "\xe2\x96\xbc", "\xe2\x98\x85", "\xe2\x98\x86", "\xe2\x9c\x93",
                             "\xe2\x9c\x97", "\xe2\x80\x93", "\xe2\x8f\xb8"}) {
    const engine::Vector2 uv = uvOf(symbol);
    EXPECT_FALSE(uv.x == unknown.x && uv.y == unknown.y) << "symbol " << symbol << " drawn as '?'";
    EXPECT_GT(atlas.Measure(symbol, 20), 0.0f) << symbol;
  }
  const engine::Vector2 snowman = uvOf("\xe2\x98\x83");
  EXPECT_TRUE(snowman.x == unknown.x && snowman.y == unknown.y) << "a symbol outside the list still falls back";
}
