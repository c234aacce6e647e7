// RenderQuality: how much the renderer spends per frame. Process-wide: the
// renderer reads it each frame; whatever offers the player quality choices
// writes it.
//
// `effects` switches the camera's image effects (bloom, colour correction,
// grain) and the sky's clouds; `shadows` the sun's shadow map and
// `shadowMapSize` its texels per side.
#pragma once

#include <string>

namespace engine {

struct RenderQuality {
  bool effects = true;
  bool shadows = true;
  int shadowMapSize = 1024;  // texels per side; sized for phone GPUs

  static RenderQuality& Current();
  // The defaults for a driver, by its renderer name: measured with the
  // render benchmark (1280×720, two rasteriser threads), a software
  // rasteriser keeps 30 fps only without the shadow map (its shading costs
  // about 10 ms a frame there), so shadows start off on one and on elsewhere.
  static RenderQuality DefaultsFor(const std::string& rendererName);
};

}  // namespace engine
