#include "platform/render/render_quality.h"

namespace engine {

RenderQuality& RenderQuality::Current() {
  static RenderQuality quality;
  return quality;
}

}  // namespace engine
