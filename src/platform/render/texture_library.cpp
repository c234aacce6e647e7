/*
 * Generates small square textures by evaluating a colour function at each texel, and caches them
 * by name. TextureLibrary::Find looks in the cache first; on a miss Generate picks the function
 * for the name and Make runs it into RGBA8 bytes.
 */
#include "platform/render/texture_library.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/core/mathf.h"

namespace engine {
namespace {

using Shader = std::function<void(float u, float v, float rgba[4])>;

TextureImage Make(int size, const Shader& shade) {
  TextureImage img;
  img.width = img.height = size;
  img.rgba.resize(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Starts as opaque white, so a shader writes only the channels that differ.
      float c[4] = {1, 1, 1, 1};
      // Samples at texel centres, so u and v stay strictly between 0 and 1 and the pattern is
      // symmetric about the middle.
      shade((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
            (static_cast<float>(y) + 0.5f) / static_cast<float>(size), c);
      for (int k = 0; k < 4; ++k)
        img.rgba[static_cast<std::size_t>((y * size + x) * 4 + k)] =
            static_cast<std::uint8_t>(std::lround(math::Clamp01(c[k]) * 255.0f));
    }
  return img;
}

// A propeller disc: two blades smeared over an arc that widens with `level`.
TextureImage PropellerBlur(int level) {
  // Levels 1, 2 and 3 give 0.6, 0.95 and 1.3.
  float smear = 0.25f + 0.35f * static_cast<float>(level);
  return Make(64, [smear](float u, float v, float c[4]) {
    float x = u * 2 - 1, y = v * 2 - 1;
    float r = std::sqrt(x * x + y * y);
    float a = std::atan2(y, x);
    float blade = 0.5f + 0.5f * std::cos(2.0f * a);  // two blades
    // A larger smear lowers the exponent and widens the blade: where `blade` is 0.5, level 1 gives
    // about 0.31 and level 3 about 0.59. The second factor fades to nothing at the rim.
    float alpha = std::pow(blade, 1.0f / smear) * (r < 1 ? 1.0f - r * r : 0.0f);
    c[0] = c[1] = c[2] = 0.2f;
    c[3] = alpha * (0.9f - 0.15f * smear);
  });
}

std::unique_ptr<TextureImage> Generate(std::string_view name) {
  if (name == "checker")
    return std::make_unique<TextureImage>(Make(64, [](float u, float v, float c[4]) {
      // Eight cells each way, 8 texels wide at size 64.
      bool on = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 == 0;
      c[0] = c[1] = c[2] = on ? 1.0f : 0.75f;
    }));
  if (name == "stripes")
    return std::make_unique<TextureImage>(Make(
        64, [](float, float v, float c[4]) { c[0] = c[1] = c[2] = static_cast<int>(v * 8) % 2 == 0 ? 1.0f : 0.8f; }));
  if (name == "soft-dot")
    return std::make_unique<TextureImage>(Make(64, [](float u, float v, float c[4]) {
      float x = u * 2 - 1, y = v * 2 - 1;
      c[3] = math::SmoothStep(1.0f, 0.0f, std::sqrt(x * x + y * y));
    }));
  for (int level = 1; level <= 3; ++level)
    if (name == "propeller-blur-" + std::to_string(level)) return std::make_unique<TextureImage>(PropellerBlur(level));
  return nullptr;
}

}  // namespace

const TextureImage* TextureLibrary::Find(std::string_view name) {
  // std::less<> lets a string_view be looked up without building a string.
  static std::map<std::string, std::unique_ptr<TextureImage>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  auto made = Generate(name);
  // Unknown names are not cached, so asking again runs Generate again.
  if (!made) return nullptr;
  // The pointer stays valid after the move because the map owns the image through a unique_ptr and
  // no entry is erased.
  const TextureImage* raw = made.get();
  cache.emplace(std::string(name), std::move(made));
  return raw;
}

}  // namespace engine
