// RenderQuality: how much the renderer spends per frame. Process-wide: the
// renderer reads it each frame; whatever offers the player quality choices
// writes it.
//
// `effects` switches the camera's image effects (bloom, colour correction,
// grain) and the sky's clouds; `shadows` the sun's shadow map and
// `shadowMapSize` its texels per side. `resolutionScale` is the fraction of
// the window's width and height the 3D scene is drawn at: below 1 the scene
// goes into a smaller off-screen frame that the image effects' last pass
// stretches over the window, and the UI is drawn over it at full size.
#pragma once

#include <string>

namespace engine {

struct RenderQuality {
  bool effects = true;
  bool shadows = true;
  int shadowMapSize = 1024;  // texels per side; sized for phone GPUs
  // Auto: the scale is chosen per window size (see SceneSize); otherwise
  // resolutionScale holds.
  bool resolutionAuto = true;
  float resolutionScale = 1.0f;
  // What Auto may draw, in scene pixels per frame: it takes the largest
  // choice that stays within. 0: no limit (Auto draws at full size).
  int autoPixelBudget = 0;

  // The resolution scales a player can choose, largest first.
  static constexpr float kResolutionScales[] = {1.0f, 0.75f, 0.5f};
  // Whether the platform picks the resolution on its own and the player's
  // choice does not apply: the web page steps its canvas's pixel ratio down
  // while the game runs slowly, and a second scale on top would compound it.
#if defined(__EMSCRIPTEN__)
  static constexpr bool kPlatformScalesResolution = true;
#else
  static constexpr bool kPlatformScalesResolution = false;
#endif

  // The scale the scene is drawn at in a window of `width` × `height`.
  float ScaleFor(int width, int height) const;
  // The scene's size in pixels for that window (each side at least 1).
  void SceneSize(int width, int height, int& sceneWidth, int& sceneHeight) const;

  static RenderQuality& Current();
  // The defaults for a driver, by its renderer name: measured with the
  // render benchmark (1280×720, two rasteriser threads), a software
  // rasteriser keeps 30 fps only without the shadow map (its shading costs
  // about 10 ms a frame there), so shadows start off on one and on elsewhere.
  // Auto on a software rasteriser keeps the scene within a million pixels,
  // a little over 1280×720: measured with the render benchmark (two
  // rasteriser threads, shadows off), 1280×720 at full size held 53 fps,
  // 2340×1080 only 22–23 fps at full size (2.5 million pixels), 27–28 at
  // 75 % (1.4 million) and 39–40 at 50 % (0.6 million). A GPU draws at full
  // size.
  static RenderQuality DefaultsFor(const std::string& rendererName);
};

}  // namespace engine
