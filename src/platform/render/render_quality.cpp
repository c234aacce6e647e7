#include "platform/render/render_quality.h"

#include <cmath>

namespace engine {

RenderQuality& RenderQuality::Current() {
  static RenderQuality quality;
  return quality;
}

float RenderQuality::ClampScale(float scale) {
  if (!std::isfinite(scale)) return 1.0f;
  return scale < 0.5f ? 0.5f : scale > 1.0f ? 1.0f : scale;
}

}  // namespace engine
