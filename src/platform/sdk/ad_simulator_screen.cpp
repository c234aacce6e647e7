// The simulator's overlays as a screen layer: drawn over the game by the UI
// pass, and the presses on a shown full-screen ad.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/sdk/ad_overlay_layout.h"
#include "platform/sdk/ad_simulator.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

void Label(std::vector<ScreenShape>& out, const std::string& text, float size, float left, float right, float centreY,
           Color color) {
  if (text.empty()) return;  // a shape without text is a filled rectangle
  ScreenShape s;
  s.rect = {{left, centreY - size * 0.5f}, {right, centreY + size * 0.5f}};
  s.color = color;
  s.text = text;
  s.textSize = size;
  out.push_back(std::move(s));
}

void Fill(std::vector<ScreenShape>& out, const PixelRect& rect, Color color) {
  ScreenShape s;
  s.rect = rect;
  s.color = color;
  out.push_back(std::move(s));
}

}  // namespace

void AdSimulator::AppendShapes(int width, int height, float pixelRatio, std::vector<ScreenShape>& out) const {
  AdOverlay overlay = Overlay();
  // The banner is never larger than a real one: 320 × 50 dp at the screen's
  // density (a dp is 1/160 inch).
  const UiSystem* ui = engine_.GetSystem<UiSystem>();
  float pixelsPerDp = ui ? ui->PixelsPerMillimetre() * 25.4f / 160.0f : 0.0f;
  AdOverlayLayout l = AdOverlayLayout::Of(overlay, width, height, pixelRatio, pixelsPerDp);
  if (l.bannerVisible) {
    Fill(out, l.banner, {0.96f, 0.84f, 0.22f, 1});
    Label(out, overlay.banner.label, l.banner.Size().y * 0.5f, l.banner.min.x, l.banner.max.x, l.banner.Center().y,
          {0.1f, 0.1f, 0.1f, 1});
  }
  if (!l.fullScreen) return;
  // Opaque: the player sees the ad, not the game frozen behind it.
  Fill(out, l.screen, {0.06f, 0.08f, 0.16f, 1});
  float w = l.screen.max.x;
  Label(out, overlay.title, l.titleSize, 0, w, l.titleAt.y, {1, 1, 1, 1});
  Label(out, overlay.countdown, l.textSize, 0, w, l.countdownAt.y, {0.75f, 0.82f, 1, 1});
  Fill(out, l.close, {0.85f, 0.2f, 0.2f, 1});
  Label(out, overlay.closeLabel, std::min(l.textSize, l.close.Size().y * 0.5f), l.close.min.x, l.close.max.x,
        l.close.Center().y, {1, 1, 1, 1});
}

bool AdSimulator::Press(Vector2 p, int width, int height, float pixelRatio) {
  AdOverlayHit hit = AdOverlayLayout::Of(Overlay(), width, height, pixelRatio).Hit(p);
  if (hit == AdOverlayHit::Close)
    PressClose();
  else if (hit == AdOverlayHit::Ad)
    ClickAd();
  return hit != AdOverlayHit::None;
}

}  // namespace engine
