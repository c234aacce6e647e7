// TextureLibrary: small textures generated in code, by name, for renderer
// materials. Headless-safe RGBA8 images; the GL renderer uploads them on
// first use. Names: "checker", "stripes", "propeller-blur-1" …
// "propeller-blur-3" (a spinning propeller's disc, more smeared with each
// index), "soft-dot" (a round glow).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextureImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows bottom first
};

class TextureLibrary {
 public:
  // nullptr for an unknown name; the image lives for the process.
  static const TextureImage* Find(std::string_view name);
};

}  // namespace engine
