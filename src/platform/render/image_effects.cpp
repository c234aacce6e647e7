/*
 * Each Reflect pairs field names with member pointers, through which a TypeBuilder can reach an
 * effect's settings; no drawing is done here.
 */
#include "platform/render/image_effects.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Bloom::Reflect(TypeBuilder<Bloom>& t) {
  t.Field("intensity", &Bloom::intensity);
  t.Field("threshold", &Bloom::threshold);
}

void ColorCorrection::Reflect(TypeBuilder<ColorCorrection>& t) {
  t.Field("saturation", &ColorCorrection::saturation);
}

void FilmGrain::Reflect(TypeBuilder<FilmGrain>& t) {
  t.Field("intensity", &FilmGrain::intensity);
}

}  // namespace engine
