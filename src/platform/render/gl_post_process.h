// PostProcess: the camera's image effects as passes over the off-screen
// frame the scene was drawn into: bloom (bright pass at an eighth of the
// resolution, separable blur, added back), then colour correction and film
// grain in the final composite onto the window's frame buffer. Internal to
// the renderer; requires a current GL context.
#pragma once

#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/gl_resources.h"

namespace engine::gl {

struct EffectSettings {
  float bloomIntensity = 0;  // 0: no bloom pass
  float bloomThreshold = 1;
  float saturation = 1;
  float grain = 0;  // 0: no grain
  float time = 0;

  // Whether any pass would change the picture; if not the scene is drawn
  // straight into the window.
  bool Any() const { return bloomIntensity > 0 || saturation != 1 || grain > 0; }
};

class PostProcess {
 public:
  bool Init(std::string& error);
  // Binds the off-screen frame of that size for the scene pass. False when
  // the frame buffer cannot be made (the caller then draws directly).
  bool BeginScene(int width, int height);
  // Runs the effects and writes the result into frame buffer 0 of `width` ×
  // `height` pixels, stretching the scene's frame when it is smaller.
  void Finish(const EffectSettings& settings, int width, int height);

 private:
  // The composite reads the scene one to one; `stretched_` filters a
  // smaller scene frame over the window.
  ShaderProgram brightBlur_, blur_, composite_, stretched_;
  RenderTarget scene_, bloomA_, bloomB_;
  unsigned emptyVao_ = 0;
};

}  // namespace engine::gl
