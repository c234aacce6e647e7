// AdOverlayLayout: where the ad simulator's overlays sit on a frame of a
// given size, in drawable pixels with the origin at the bottom left (the UI
// pass's and the pointer's space). The simulator's screen layer draws and
// hit-tests with this one layout, so a click lands on exactly what was drawn.
//
// The banner is the simulator's strip (AdOverlay::banner, screen fractions
// from the top left) turned into pixels. A full-screen ad covers the whole
// frame, with its title and countdown centred and the close control at the
// top right, never smaller than a finger can hit.
#pragma once

#include "platform/core/vector.h"
#include "platform/sdk/ad_simulator.h"
#include "platform/ui/screen_layer.h"

namespace engine {

// What a pointer press on the frame means while the overlay is shown.
enum class AdOverlayHit { None, Close, Ad };

struct AdOverlayLayout {
  bool bannerVisible = false;
  PixelRect banner;
  bool fullScreen = false;
  PixelRect screen;
  PixelRect close;
  Vector2 titleAt{0, 0};      // centre of the title line
  Vector2 countdownAt{0, 0};  // centre of the countdown line
  float titleSize = 0, textSize = 0;

  // `pixelRatio`: drawable pixels per window point, so text and the close
  // control keep their size on high-DPI screens. `pixelsPerDp` (drawable
  // pixels per density-independent pixel, 0 when unknown) caps the banner at
  // a real banner's 320 × 50 dp.
  static AdOverlayLayout Of(const AdOverlay& overlay, int width, int height, float pixelRatio, float pixelsPerDp = 0);

  // A press at `p`: the close control, elsewhere on a full-screen ad, or
  // nothing (no full-screen ad is shown; the banner takes no clicks).
  AdOverlayHit Hit(Vector2 p) const;
};

}  // namespace engine
