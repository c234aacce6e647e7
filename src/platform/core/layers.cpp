/*
 * Translates between layer numbers and names through one table indexed by number.
 */
#include "platform/core/layers.h"

namespace engine {

namespace {
constexpr const char* kNames[Layers::kCount] = {"Default", "TransparentFX", "Ignore Raycast", "",     "Water", "UI", "",
                                                "",        "Player",        "Ground",         "Birds"};
}

int Layers::FromName(std::string_view name) {
  // Slots with an empty or null name never match; "Water" gives 4.
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] && *kNames[i] && name == kNames[i]) return i;
  return -1;
}

const char* Layers::Name(int layer) {
  // Slots 11 to 31 have no initializer and are null.
  if (layer < 0 || layer >= kCount || !kNames[layer]) return "";
  return kNames[layer];
}

}  // namespace engine
