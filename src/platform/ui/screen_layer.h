// ScreenLayer: what an engine system shows over every canvas, in screen
// pixels, without the renderer or the window knowing that system. The ad
// simulator is one: its banner and full-screen ads sit over the game as a
// real SDK's views do.
//
// Drawing: after the canvases (and the frame-time readout), the UI pass asks
// every engine system that is a ScreenLayer, in the order the systems were
// added, for its shapes on a frame of the given size, and draws them in the
// order given. Coordinates are drawable pixels with the origin at the bottom
// left (the UI's and the pointer's space).
//
// Input: while a layer holds the screen (HoldsScreen), the window gives it
// every press and the Escape key instead of the input system, so the game's
// UI under it stays untouched; a press it takes keeps its release too, even
// when the layer let go of the screen in between. The first holding layer,
// in system order, is the one asked.
#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"

namespace engine {

class Engine;

struct PixelRect {
  Vector2 min{0, 0}, max{0, 0};
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  Vector2 Size() const { return max - min; }
};

// A filled rectangle, or (with `text` set) one line of text of `textSize`
// pixels centred in `rect`.
struct ScreenShape {
  PixelRect rect;
  Color color{1, 1, 1, 1};
  std::string text;
  float textSize = 0;
};

class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;

  // Appends what the layer shows on a `width` x `height` frame;
  // `pixelRatio`: drawable pixels per window point.
  virtual void AppendShapes(int width, int height, float pixelRatio, std::vector<ScreenShape>& out) const = 0;
  // True while the layer takes every press and the Escape key.
  virtual bool HoldsScreen() const { return false; }
  // A press at `p` on a frame of that size while the layer holds the
  // screen. True when it landed on something of the layer's.
  virtual bool Press(Vector2 /*p*/, int /*width*/, int /*height*/, float /*pixelRatio*/) { return false; }
  // The Escape key pressed while the layer holds the screen.
  virtual void Escape() {}
};

// Every layer's shapes, in system order (cleared first).
void CollectScreenShapes(const Engine& engine, int width, int height, float pixelRatio, std::vector<ScreenShape>& out);
// The first layer that holds the screen, nullptr when none does.
ScreenLayer* ScreenHolder(const Engine& engine);

}  // namespace engine
