// Image: a graphic that draws a sprite, or a solid rectangle of its colour
// when no sprite is named.
//
// The skin: `cornerRadius` (canvas units) rounds a simple image's corners,
// `shadowSize` (canvas units) casts a soft drop shadow below it, and `icon`
// names a drawn icon (see the renderer's icon set) painted over it in
// `iconColor`, `iconSize` of the rectangle's shorter side, its centre
// `iconAlign` of the way across (0.5: the middle; 0: a square at the left
// end, beside a label that leaves room for it). A Button on the
// same object shows its state: darker and lowered while pressed, greyed
// when its own interactable switch is off.
//
// A Filled image shows only part of its rectangle, fillAmount (clamped to
// [0, 1]) of it: Horizontal grows from the left (fillOrigin 0) or the right
// (1), Vertical from the bottom (0) or the top (1), Radial360 sweeps around
// the centre starting at the bottom (0), right (1), top (2) or left (3),
// clockwise or not. FillPolygon gives the shown region for a renderer.
#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/scene_io/field_codec.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Negative: the skin's default, rounded with a shadow on a button's
  // image and square without one elsewhere (see SkinnedCorner/Shadow).
  float cornerRadius = -1;
  float shadowSize = -1;
  std::string icon;
  Color iconColor = Color::White();
  float iconSize = 0.6f;
  float iconAlign = 0.5f;

  // Where the icon goes in `rect`: a square of the shorter side, slid
  // iconAlign of the way from the left end to the right one.
  UiRect IconRect(const UiRect& rect) const;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // The region of `rect` the image shows, as a convex-or-fan polygon in
  // counter-clockwise order (the whole rectangle for Simple images; empty at
  // fill 0).
  void FillPolygon(const UiRect& rect, std::vector<Vector2>& out) const;

  // The radius and shadow drawn for a rectangle of `size` canvas units,
  // with the defaults resolved (`onButton`: the image belongs to a button).
  float SkinnedCorner(Vector2 size, bool onButton) const;
  float SkinnedShadow(Vector2 size, bool onButton) const;

  static void Reflect(TypeBuilder<Image>& t);

 private:
  float fillAmount_ = 1.0f;
};

// The shown region of a filled rectangle (see Image).
void FillRegion(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount,
                std::vector<Vector2>& out);

// Scene files name the image type and fill method: "Simple" | "Filled",
// "Horizontal" | "Vertical" | "Radial360".
template <>
struct FieldCodec<ImageType> {
  static std::string Read(const Value& v, ImageType& out, ReadContext&);
  static Value Write(const ImageType& t);
};
template <>
struct FieldCodec<FillMethod> {
  static std::string Read(const Value& v, FillMethod& out, ReadContext&);
  static Value Write(const FillMethod& m);
};

}  // namespace engine
