#include "platform/render/render_quality.h"

namespace engine {

RenderQuality& RenderQuality::Current() {
  static RenderQuality quality;
  return quality;
}

RenderQuality RenderQuality::DefaultsFor(const std::string& rendererName) {
  RenderQuality q;
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (rendererName.find(software) != std::string::npos) q.shadows = false;
  return q;
}

}  // namespace engine
