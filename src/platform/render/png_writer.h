// PNG encoding and decoding of RGBA8 pixels (through the system's stb image
// library), for screenshots and the tests that inspect them. Rows are top first.
// WritePng writes atomically (a temporary file renamed into place), so a
// screenshot is either complete or absent, and creates missing directories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // width × height × 4, rows top first

  // The pixel at (x, y), y counted from the top.
  const std::uint8_t* At(int x, int y) const { return &pixels[static_cast<std::size_t>((y * width + x) * 4)]; }
};

// Encodes `image` as PNG bytes (colour type RGBA, 8 bits). Empty on failure.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);
// Decodes a PNG file's bytes into RGBA8. A damaged file is refused (false),
// never decoded to other pixels: every chunk's CRC must match and the chunks
// must run from IHDR to IEND with nothing after.
bool DecodePng(const std::vector<std::uint8_t>& bytes, RgbaImage& out);
// False with a reason in `error` when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);

}  // namespace engine
