// RenderQuality: how much the renderer spends per frame. Process-wide: the
// renderer reads it each frame; whatever offers the player quality choices
// writes it.
//
// `effects` switches the camera's image effects (bloom, colour correction,
// grain) and the sky's clouds; `shadows` the sun's shadow map and
// `shadowMapSize` its texels per side.
#pragma once

namespace engine {

struct RenderQuality {
  bool effects = true;
  bool shadows = true;
  int shadowMapSize = 1024;  // texels per side; sized for phone GPUs

  static RenderQuality& Current();
};

}  // namespace engine
