/*
 * Decides the size of the 3D scene for a window and the starting quality for a driver. SceneSize
 * multiplies the window by ScaleFor, which takes either the fixed scale or the largest one within
 * the pixel budget.
 */
#include "platform/render/render_quality.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

RenderQuality& RenderQuality::Current() {
  static RenderQuality quality;
  return quality;
}

float RenderQuality::ScaleFor(int width, int height) const {
  if (!resolutionAuto) return std::clamp(resolutionScale, 0.1f, 1.0f);
  if (autoPixelBudget <= 0) return 1.0f;
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  for (float scale : kResolutionScales)
    if (pixels * scale * scale <= autoPixelBudget) return scale;
  // When even the smallest scale exceeds the budget, it is used anyway.
  return kResolutionScales[std::size(kResolutionScales) - 1];
}

void RenderQuality::SceneSize(int width, int height, int& sceneWidth, int& sceneHeight) const {
  const float scale = ScaleFor(width, height);
  sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
}

RenderQuality RenderQuality::DefaultsFor(const std::string& rendererName) {
  RenderQuality q;
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (rendererName.find(software) != std::string::npos) {
      q.shadows = false;
      if (!kPlatformScalesResolution) q.autoPixelBudget = 1'000'000;
    }
  return q;
}

}  // namespace engine
