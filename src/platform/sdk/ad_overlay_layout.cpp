#include "platform/sdk/ad_overlay_layout.h"

#include <algorithm>

namespace engine {

AdOverlayLayout AdOverlayLayout::Of(const AdOverlay& overlay, int width, int height, float pixelRatio,
                                    float pixelsPerDp) {
  AdOverlayLayout l;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float ratio = pixelRatio > 0 ? pixelRatio : 1.0f;
  if (overlay.banner.visible) {
    const AdOverlay::Strip& s = overlay.banner;
    l.bannerVisible = true;
    // The strip's fractions run from the top; pixels run from the bottom.
    l.banner.min = {s.x * w, h - (s.y + s.height) * h};
    l.banner.max = {(s.x + s.width) * w, h - s.y * h};
    if (pixelsPerDp > 0) {
      // Never more than a real banner: 320 × 50 dp, shrunk about the strip's
      // centre line and kept at its top or bottom edge.
      float bw = std::min(l.banner.max.x - l.banner.min.x, 320.0f * pixelsPerDp);
      float bh = std::min(l.banner.max.y - l.banner.min.y, 50.0f * pixelsPerDp);
      float cx = 0.5f * (l.banner.min.x + l.banner.max.x);
      bool atTop = l.banner.max.y >= h - 0.5f;
      l.banner.min.x = cx - bw * 0.5f;
      l.banner.max.x = cx + bw * 0.5f;
      if (atTop)
        l.banner.min.y = l.banner.max.y - bh;
      else
        l.banner.max.y = l.banner.min.y + bh;
    }
  }
  if (overlay.fullScreen) {
    l.fullScreen = true;
    l.screen = {{0, 0}, {w, h}};
    float base = std::min(w, h);
    l.titleSize = std::max(14.0f * ratio, base * 0.09f);
    l.textSize = std::max(11.0f * ratio, base * 0.06f);
    // A close control a fingertip can hit, but never most of the screen.
    float closeH = std::min(std::max(32.0f * ratio, base * 0.14f), h * 0.3f);
    float closeW = std::min(closeH * 4.0f, w * 0.45f);
    float margin = std::min(12.0f * ratio, base * 0.04f);
    l.close.max = {w - margin, h - margin};
    l.close.min = {l.close.max.x - closeW, l.close.max.y - closeH};
    l.titleAt = {w * 0.5f, h * 0.55f};
    l.countdownAt = {w * 0.5f, h * 0.55f - l.titleSize * 1.4f};
  }
  return l;
}

AdOverlayHit AdOverlayLayout::Hit(Vector2 p) const {
  if (!fullScreen) return AdOverlayHit::None;
  if (close.Contains(p)) return AdOverlayHit::Close;
  return screen.Contains(p) ? AdOverlayHit::Ad : AdOverlayHit::None;
}

}  // namespace engine
