// Screenshot files: what is written reads back pixel for pixel, and a damaged
// file is refused instead of decoding to other pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/png_writer.h"

namespace {

// Builds a small image with known pixels and sends it through the PNG encoder and decoder, first
// intact, then with bytes changed, removed or added. Sample gives both tests the same 140 bytes of
// RGBA data. Its four channels follow different formulas, so swapped channels, rows or columns
// would show up as unequal pixels; the pixel at x 6, y 4 is 216, 240, 152, 245.
engine::RgbaImage Sample() {
  engine::RgbaImage img;
  img.width = 7;
  img.height = 5;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.pixels.insert(img.pixels.end(),
                        {static_cast<std::uint8_t>(x * 36), static_cast<std::uint8_t>(y * 60),
                         static_cast<std::uint8_t>((x * y * 17) & 0xff), static_cast<std::uint8_t>(255 - x - y)});
  return img;
}

TEST(PngTest, WhatIsEncodedDecodesToTheSamePixels) {
  engine::RgbaImage img = Sample();
  std::vector<std::uint8_t> png = engine::EncodePng(img);
  ASSERT_FALSE(png.empty());
  engine::RgbaImage back;
  ASSERT_TRUE(engine::DecodePng(png, back));
  EXPECT_EQ(back.width, img.width);
  EXPECT_EQ(back.height, img.height);
  EXPECT_EQ(back.pixels, img.pixels);
  EXPECT_TRUE(engine::EncodePng(engine::RgbaImage{}).empty());
  engine::RgbaImage wrongSize = img;
  // One byte short, 139 for a 7 by 5 image that needs 140, so the encoder must check the buffer
  // against the dimensions.
  wrongSize.pixels.pop_back();
  EXPECT_TRUE(engine::EncodePng(wrongSize).empty());
}

TEST(PngTest, EveryChangedByteAndEveryTruncationIsRefused) {
  const std::vector<std::uint8_t> png = engine::EncodePng(Sample());
  ASSERT_FALSE(png.empty());
  engine::RgbaImage out;
  for (std::size_t i = 0; i < png.size(); ++i) {
    // Flips the lowest bit, then the highest, each in a fresh copy so damage never accumulates.
    for (std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0x80}}) {
      std::vector<std::uint8_t> damaged = png;
      damaged[i] ^= flip;
      EXPECT_FALSE(engine::DecodePng(damaged, out)) << "byte " << i << " changed by " << int{flip};
    }
  }
  // Starts at the empty file and ends one byte short of the whole.
  for (std::size_t n = 0; n < png.size(); ++n) {
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(engine::DecodePng(cut, out)) << "cut to " << n << " bytes";
  }
  std::vector<std::uint8_t> longer = png;
  longer.push_back(0);
  EXPECT_FALSE(engine::DecodePng(longer, out)) << "a byte after the end";
}

}  // namespace
