/*
 * Finds the layers among the engine's systems by dynamic_cast, so a system becomes one just by
 * deriving from ScreenLayer.
 */
#include "platform/ui/screen_layer.h"

#include "platform/core/engine.h"

namespace engine {

void CollectScreenShapes(const Engine& engine, int width, int height, float pixelRatio, std::vector<ScreenShape>& out) {
  // Cleared here because layers append; a caller can reuse one vector.
  out.clear();
  for (const auto& system : engine.Systems())
    if (const auto* layer = dynamic_cast<const ScreenLayer*>(system.get()))
      layer->AppendShapes(width, height, pixelRatio, out);
}

ScreenLayer* ScreenHolder(const Engine& engine) {
  for (const auto& system : engine.Systems())
    if (auto* layer = dynamic_cast<ScreenLayer*>(system.get()); layer && layer->HoldsScreen()) return layer;
  return nullptr;
}

}  // namespace engine
