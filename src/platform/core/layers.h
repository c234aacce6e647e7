// Layers: 32 numbered layers with names, used by physics queries and masks.
// Scene files may name a layer ("Ignore Raycast") or give its number.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct Layers {
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  // Volumes that must never block a ray cast (level bounds, checkpoints).
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int kPlayer = 8;
  static constexpr int kGround = 9;
  static constexpr int kBirds = 10;

  static constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
  static constexpr std::uint32_t kAll = 0xffffffffu;
  // What a ray cast hits unless told otherwise: everything but Ignore Raycast.
  static constexpr std::uint32_t kDefaultRaycastMask = kAll & ~(1u << kIgnoreRaycast);

  // -1 for an unknown name.
  static int FromName(std::string_view name);
  static const char* Name(int layer);
};

}  // namespace engine
