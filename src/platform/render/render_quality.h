// RenderQuality: how much the renderer spends per frame, chosen by the
// player in the settings (or by the defaults for the driver). Process-wide:
// the renderer reads it each frame, the settings screen writes it.
//
// `effects` switches the camera's image effects (bloom, grain, colour
// correction) and the sky's clouds; `shadows` the sun's shadow map;
// `resolutionScale` (0.5..1) draws the 3D scene at that fraction of the
// window's pixels and scales it up (the UI stays sharp).
#pragma once

namespace engine {

struct RenderQuality {
  bool effects = true;
  bool shadows = true;
  float resolutionScale = 1.0f;
  int shadowMapSize = 1024;  // texels per side; sized for phone GPUs

  static RenderQuality& Current();
  // Clamps the scale to its range; a NaN gives 1.
  static float ClampScale(float scale);
};

}  // namespace engine
