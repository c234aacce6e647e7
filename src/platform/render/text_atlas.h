// TextAtlas: the UI font rasterised once into a glyph atlas (Latin-1 and a
// few symbols the game's labels use: arrows, stars, marks, the pause sign), and
// the layout of labels with it. The atlas is a CPU image (white glyphs in
// the alpha channel) that the GL renderer uploads; layout is plain maths, so
// both work headless. Text is UTF-8; characters the atlas lacks draw as "?".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"
#include "platform/render/texture_library.h"

namespace engine {

struct GlyphQuad {
  Vector2 min, max;      // in the caller's units, y up
  Vector2 uvMin, uvMax;  // in the atlas
};

class TextAtlas {
 public:
  // The font the build copies into its assets (Quicksand Bold), else the
  // system's copy of it, else DejaVu Sans.
  static std::string DefaultFontPath();

  // Rasterises the font at `pixelSize`. False with a reason in `error`.
  bool Load(const std::string& fontPath, int pixelSize, std::string& error);
  bool Loaded() const { return !glyphs_.empty(); }
  const TextureImage& Image() const { return image_; }
  // Where the image is opaque white (its texel and all its neighbours):
  // shapes drawn with this texture coordinate come out in their own colour.
  Vector2 WhiteUv() const { return whiteUv_; }

  // Width of one line of text drawn `size` units tall.
  float Measure(std::string_view line, float size) const;
  // Lays `text` out `size` units tall, line by line ("\n"; a line wider
  // than [left, right] breaks at its last space that fits), each line
  // centred horizontally in [left, right], the block centred vertically on
  // `centreY`. Appends one quad per visible glyph.
  void Layout(std::string_view text, float size, float left, float right, float centreY,
              std::vector<GlyphQuad>& out) const;
  // Lays out from a top-left corner, lines flowing down (overlays).
  void LayoutAt(std::string_view text, float size, Vector2 topLeft, std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    Vector2 uvMin, uvMax;
    float width = 0, height = 0, advance = 0;  // in atlas pixels
    bool present = false;
  };
  const Glyph& Find(char32_t c) const;
  void Line(std::string_view line, float size, float x, float top, std::vector<GlyphQuad>& out) const;
  // Splits `text` into the lines Layout draws.
  void Wrap(std::string_view text, float size, float width, std::vector<std::string_view>& lines) const;

  TextureImage image_;
  Vector2 whiteUv_{0, 0};
  std::vector<Glyph> glyphs_;         // by code point for 0..255, then the extra symbols
  std::vector<char32_t> extraCodes_;  // code point of glyphs_[256 + k]
  float lineHeight_ = 0;
  mutable std::vector<std::string_view> lines_;
};

}  // namespace engine
