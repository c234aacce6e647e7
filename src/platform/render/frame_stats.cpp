/*
 * Sums frame times until at least half a second has gathered, then publishes the averages and
 * starts a new window, so the figures hold still in between.
 */
#include "platform/render/frame_stats.h"

#include <cstdio>

namespace engine {

void FrameStats::AddFrame(double frameSeconds, double simulationSeconds, double renderSeconds) {
  window_ += frameSeconds;
  sim_ += simulationSeconds;
  render_ += renderSeconds;
  ++frames_;
  if (window_ < 0.5) return;
  // The count was raised above, so it is at least 1 here. For example, 30 frames over 0.5 s with
  // 0.06 s of simulation give 60 fps and 2 ms.
  fps_ = frames_ / window_;
  simMs_ = 1000.0 * sim_ / frames_;
  renderMs_ = 1000.0 * render_ / frames_;
  ready_ = true;
  window_ = sim_ = render_ = 0;
  frames_ = 0;
}

std::string FrameStats::Text() const {
  if (!ready_) return "-- fps  sim -- ms  render -- ms";
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.0f fps  sim %.2f ms  render %.2f ms", fps_, simMs_, renderMs_);
  return buf;
}

std::string FrameStats::DrawText() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "draws %d (%d copies)  programs %d  textures %d  arrays %d  uniforms %d  buffers %d",
                draws_.drawCalls, draws_.instances, draws_.programBinds, draws_.textureBinds, draws_.vertexArrayBinds,
                draws_.uniformUploads, draws_.bufferUploads);
  return buf;
}

}  // namespace engine
