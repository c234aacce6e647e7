// GlRenderer: draws a whole frame of the engine with OpenGL into the
// current context's window frame buffer: the world through the main camera
// (into an off-screen frame when the camera has image effects, which then
// run as post-processing passes), then the UI canvases and the optional
// frame-time readout on top.
//
// It needs a current OpenGL 3.3 core context; Create loads the GL entry
// points through `loader` and builds every shader up front, so a broken
// driver is reported once at start rather than mid-game. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;
struct RgbaImage;

struct RenderFrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;
  bool postProcessed = false;
  int sceneWidth = 0;  // the pixels the 3D scene was drawn at (RenderQuality::resolutionScale)
  int sceneHeight = 0;
};

class GlRenderer {
 public:
  using ProcLoader = void* (*)(const char* name);

  // nullptr with the reason in `error` when GL cannot be used.
  static std::unique_ptr<GlRenderer> Create(ProcLoader loader, std::string& error);
  ~GlRenderer();

  // Draws one frame of `engine` into a frame buffer of `width` × `height`
  // pixels; `pixelRatio` is drawable pixels per window point (high-DPI
  // screens) for the readout's size; `overlay` is its text (empty: none).
  void DrawFrame(Engine& engine, int width, int height, float pixelRatio, const std::string& overlay);
  // Waits until the GPU (or the software rasteriser) has drawn everything
  // submitted. A window without a display never presents, so without this its
  // frames would pile up undrawn.
  void Finish() const;
  // Reads the window frame buffer as drawn so far (rows top first, opaque).
  bool ReadPixels(int width, int height, RgbaImage& out) const;
  const RenderFrameStats& LastFrame() const { return stats_; }
  // The GL driver's renderer and version strings.
  std::string Description() const;

 private:
  GlRenderer();
  struct Passes;
  std::unique_ptr<Passes> passes_;
  RenderFrameStats stats_;
};

}  // namespace engine
