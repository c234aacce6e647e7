// FrameStats: the numbers of the frame-time readout: frames per second and
// the simulation and render CPU time per frame, averaged over the last half
// second so the readout is steady enough to read, and the last frame's draw
// calls and GL state changes (exact counts, not averaged).
#pragma once

#include <string>

#include "platform/render/gl_renderer.h"

namespace engine {

class FrameStats {
 public:
  // One frame: its real duration and the CPU seconds spent simulating
  // (everything but drawing) and submitting the drawing.
  void AddFrame(double frameSeconds, double simulationSeconds, double renderSeconds);

  double FramesPerSecond() const { return fps_; }
  double SimulationMs() const { return simMs_; }
  double RenderMs() const { return renderMs_; }
  // "60 fps  sim 0.4 ms  render 1.2 ms"; "--" until a window has been averaged.
  std::string Text() const;
  void SetLastDraws(const RenderFrameStats& frame) { draws_ = frame; }
  // "draws 24 (80 copies)  programs 9  textures 5  arrays 16  uniforms 12  buffers 5"
  std::string DrawText() const;

 private:
  double window_ = 0, sim_ = 0, render_ = 0;
  int frames_ = 0;
  double fps_ = 0, simMs_ = 0, renderMs_ = 0;
  bool ready_ = false;
  RenderFrameStats draws_;
};

}  // namespace engine
