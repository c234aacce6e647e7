// ShadowFrame: the sun's view of the part of the world near the camera, for
// the shadow map: an orthographic box `halfExtent` metres either side of a
// focus point across the light and `depthRange` metres along it. The box
// moves in whole shadow-map texels so shadows do not shimmer as the camera
// flies. Headless-safe maths; no GL here.
#pragma once

#include "platform/core/vector.h"
#include "platform/render/render_math.h"

namespace engine {

struct ShadowFrame {
  Matrix4 viewProjection;  // world to clip space of the light (x, y, z in -1..1)
  Matrix4 lookup;          // world to shadow-map texture space (0..1)
  Vector3 centre;          // the box's centre after texel snapping
  float halfExtent = 0;

  // `lightDirection` is the way the light travels (need not be normalised).
  static ShadowFrame Fit(Vector3 focus, Vector3 lightDirection, float halfExtent, float depthRange, int mapSize);
  // Whether a sphere can reach into the box (casters outside it are skipped).
  bool Touches(Vector3 centre, float radius) const;
};

}  // namespace engine
