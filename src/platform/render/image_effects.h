// Image effects: full-screen passes the renderer applies to what the main
// camera saw, when the effect sits on the camera's object and is active and
// enabled. They are plain settings holders, so game code can find them in
// the scene and read or write them headless; the renderer reads them each
// frame. Order of application: bloom, colour correction, film grain.
//
// Bloom: pixels brighter than `threshold` (luminance, 0..1+) spread a glow
//   that is added with weight `intensity`; 0 intensity adds nothing.
// ColorCorrection: `saturation` 0 gives grey (luminance only), 1 the colours
//   as drawn; values in between blend, above 1 exaggerate.
// FilmGrain: animated noise of strength `intensity`; switched on and off
//   with its enable switch (a hit shakes the picture this way for a moment).
#pragma once

#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

class ImageEffect : public Behaviour {};

class Bloom : public ImageEffect {
 public:
  float intensity = 0.5f;
  float threshold = 0.8f;
  static void Reflect(TypeBuilder<Bloom>& t);
};

class ColorCorrection : public ImageEffect {
 public:
  float saturation = 1.0f;
  static void Reflect(TypeBuilder<ColorCorrection>& t);
};

class FilmGrain : public ImageEffect {
 public:
  float intensity = 0.35f;
  static void Reflect(TypeBuilder<FilmGrain>& t);
};

}  // namespace engine
