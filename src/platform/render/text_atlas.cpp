/*
 * Rasterises a font into one square alpha image and turns UTF-8 text into textured quads that
 * sample it. Load must succeed before layout gives anything; it fills the image, the glyph table
 * and the line height by which later sizes are scaled. Layout wraps and centres text, LayoutAt
 * runs it down from a corner, and both hand single lines to Line, which decodes characters and
 * looks each up with Find. The wrapped and measured widths come from the same glyph advances that
 * Line uses, so they agree with what is drawn.
 */
#include "platform/render/text_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes give '?'.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte's high bits give the number of continuation bytes; a stray continuation byte
  // matches none of the patterns and gives -1.
  int extra = (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
  if (extra < 0) return U'?';
  // Keeps the payload bits of the lead byte. E2 96 B2 leaves 0x2, then takes in 0x16 and 0x32 to
  // make 0x25B2.
  char32_t c = b & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is decoded afresh on the next call; the lead byte
    // already moved `i` on, so callers' loops still end.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return U'?';
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return c;
}

// Symbols the game's labels use beyond Latin-1: arrows for guidance, stars,
// check and cross marks, the en dash, and the pause sign (drawn here when the
// font lacks it, as two bars).
constexpr char32_t kPauseSymbol = U'\u23F8';
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char32_t kExtraCodePoints[] = {U'\u2013', U'\u25B2', U'\u25BC', U'\u2605',
                                         U'\u2606', U'\u2713', U'\u2717', kPauseSymbol};

// A white pause sign on a transparent glyph cell of the font's height.
SDL_Surface* DrawPauseGlyph(int height, int ascent, int& advance) {
  // Proportions are integer percentages. For height 40 the cell is 22 wide with bars of 6,
  // starting at x 2 and 14.
  const int w = std::max(4, height * 55 / 100);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
  const int top = std::max(0, ascent - ascent * 72 / 100), bottom = std::max(top + 1, ascent);
  const int bar = std::max(1, w * 28 / 100);
  const Uint32 on = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  SDL_Rect left{w * 12 / 100, top, bar, bottom - top};
  SDL_Rect right{w - w * 12 / 100 - bar, top, bar, bottom - top};
  SDL_FillRect(s, &left, on);
  SDL_FillRect(s, &right, on);
  advance = w + std::max(1, height / 12);
  return s;
}

}  // namespace

std::string TextAtlas::DefaultFontPath() {
#ifdef VOLANT_FONT_FILE
  // The first existing file wins. The last choice is returned unchecked, and Load reports the
  // error if it cannot be opened.
  if (std::filesystem::exists(VOLANT_FONT_FILE)) return VOLANT_FONT_FILE;
#endif
  const char* system = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
  if (std::filesystem::exists(system)) return system;
  return kFallbackFont;
}

// Failing to start the library or open the font leaves an earlier atlas untouched; failing at the
// final check leaves glyphs_ empty, so Loaded() turns false.
bool TextAtlas::Load(const std::string& fontPath, int pixelSize, std::string& error) {
  // SDL_ttf is shut down here only if this call started it, so another user of the library keeps
  // it running.
  bool initialisedHere = false;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      error = std::string("font library: ") + TTF_GetError();
      return false;
    }
    initialisedHere = true;
  }
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixelSize);
  if (!font) {
    error = "cannot open the font '" + fontPath + "': " + TTF_GetError();
    if (initialisedHere) TTF_Quit();
    return false;
  }
  lineHeight_ = static_cast<float>(TTF_FontHeight(font));
  // Symbols the UI font lacks (arrows, stars, marks) come from DejaVu Sans
  // when the system has it.
  TTF_Font* fallback = nullptr;
  if (fontPath != kFallbackFont && std::filesystem::exists(kFallbackFont))
    fallback = TTF_OpenFont(kFallbackFont, pixelSize);
  const int size = 1024;
  image_.width = image_.height = size;
  image_.rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
  // Colour is white even where alpha is 0, so filtering across a glyph's edge changes its alpha
  // and does not darken it.
  for (std::size_t i = 0; i < image_.rgba.size(); i += 4)
    image_.rgba[i] = image_.rgba[i + 1] = image_.rgba[i + 2] = 255;
  // A 3 × 3 block of opaque white in the top left corner: solid shapes
  // sample its middle texel, so they and the text share one texture (and
  // one draw); the glyphs start below it.
  for (int ay = size - 3; ay < size; ++ay)
    for (int x = 0; x < 3; ++x) image_.rgba[static_cast<std::size_t>((ay * size + x) * 4 + 3)] = 255;
  // The centre of the block's middle texel, column 1 and row 1022 of 1024.
  whiteUv_ = {1.5f / static_cast<float>(size), (static_cast<float>(size) - 1.5f) / static_cast<float>(size)};
  // The table always has 256 slots, so a Latin-1 code point is its own index and the extra symbols
  // start at 256.
  glyphs_.assign(256, Glyph{});
  extraCodes_.clear();
  // penY counts down from the top of the image; starting at 4 leaves one clear row under the white
  // block.
  int penX = 1, penY = 4, rowHeight = 0;
  const SDL_Color white{255, 255, 255, 255};
  std::vector<char32_t> codes;
  for (char32_t c = 32; c < 256; ++c)
    if (c < 127 || c >= 160) codes.push_back(c);  // not the control characters
  codes.insert(codes.end(), std::begin(kExtraCodePoints), std::end(kExtraCodePoints));
  for (char32_t c : codes) {
    int advance = 0;
    SDL_Surface* s = nullptr;
    TTF_Font* from = TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))                   ? font
                     : fallback && TTF_GlyphIsProvided32(fallback, static_cast<Uint32>(c)) ? fallback
                                                                                           : nullptr;
    if (from) {
      int minx, maxx, miny, maxy;
      // A character skipped here or below stays absent, and Find then answers with '?'.
      if (TTF_GlyphMetrics32(from, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
      SDL_Surface* raw = TTF_RenderGlyph32_Blended(from, static_cast<Uint32>(c), white);
      if (!raw) continue;
      // RGBA32 puts alpha in the fourth byte on either byte order, which the copy below depends
      // on.
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    } else if (c == kPauseSymbol) {
      s = DrawPauseGlyph(TTF_FontHeight(font), TTF_FontAscent(font), advance);
    }
    if (!s) continue;
    // Starts a new row when the glyph and its one-pixel gap do not fit; the gap keeps neighbours
    // from bleeding into each other when filtered.
    if (penX + s->w + 1 > size) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    // The atlas is full: the remaining characters stay absent, while the glyphs already placed
    // remain usable.
    if (penY + s->h + 1 > size) {
      SDL_FreeSurface(s);
      break;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      // Atlas rows are stored bottom first, like every texture here.
      int ay = size - 1 - (penY + y);
      for (int x = 0; x < s->w; ++x)
        image_.rgba[static_cast<std::size_t>((ay * size + penX + x) * 4 + 3)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(s);
    // Both vectors grow together, and only for a symbol that was placed, which keeps
    // extraCodes_[k] paired with glyphs_[256 + k].
    if (c >= 256) {
      extraCodes_.push_back(c);
      glyphs_.emplace_back();
    }
    // Taken after emplace_back, because growing the vector would invalidate an earlier reference.
    Glyph& g = c < 256 ? glyphs_[c] : glyphs_.back();
    g.present = true;
    g.width = static_cast<float>(s->w);
    g.height = static_cast<float>(s->h);
    g.advance = static_cast<float>(advance);
    float fs = static_cast<float>(size);
    // Converts from top-down pen rows to bottom-up texture rows: penY 4 and height 40 give v from
    // 980/1024 to 1020/1024.
    g.uvMin = {static_cast<float>(penX) / fs, static_cast<float>(size - penY - s->h) / fs};
    g.uvMax = {static_cast<float>(penX + s->w) / fs, static_cast<float>(size - penY) / fs};
    penX += s->w + 1;
    rowHeight = std::max(rowHeight, s->h);
    SDL_FreeSurface(s);
  }
  TTF_CloseFont(font);
  if (fallback) TTF_CloseFont(fallback);
  if (initialisedHere) TTF_Quit();
  // '?' is Find's last resort, so an atlas without it counts as not loaded.
  if (!glyphs_['?'].present) {
    glyphs_.clear();
    extraCodes_.clear();
    error = "the font '" + fontPath + "' has no usable glyphs";
    return false;
  }
  return true;
}

// Needs a loaded atlas, since the final fallback indexes glyphs_ directly; the public layout
// methods check Loaded() first.
const TextAtlas::Glyph& TextAtlas::Find(char32_t c) const {
  if (c < 256 && c < glyphs_.size() && glyphs_[c].present) return glyphs_[c];
  for (std::size_t k = 0; k < extraCodes_.size(); ++k)
    if (extraCodes_[k] == c) return glyphs_[256 + k];
  return glyphs_['?'];
}

float TextAtlas::Measure(std::string_view line, float size) const {
  if (!Loaded() || lineHeight_ <= 0) return 0;
  // Scales atlas pixels to the caller's units: with a line height of 50 and size 25, an advance of
  // 20 counts as 10.
  float k = size / lineHeight_, w = 0;
  for (std::size_t i = 0; i < line.size();) w += Find(NextCodePoint(line, i)).advance * k;
  return w;
}

void TextAtlas::Line(std::string_view line, float size, float x, float top, std::vector<GlyphQuad>& out) const {
  float k = size / lineHeight_;
  for (std::size_t i = 0; i < line.size();) {
    char32_t c = NextCodePoint(line, i);
    const Glyph& g = Find(c);
    // A space adds no quad but still moves x on.
    if (c != U' ') out.push_back({{x, top - g.height * k}, {x + g.width * k, top}, g.uvMin, g.uvMax});
    x += g.advance * k;
  }
}

// The lines are views into `text`, which must outlive them. Empty text gives one empty line, a
// trailing newline gives an empty last line, and a width of 0 or less turns wrapping off.
void TextAtlas::Wrap(std::string_view text, float size, float width, std::vector<std::string_view>& lines) const {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Break at the last space that still fits; a single word wider than the
    // box stays whole rather than being cut mid-word.
    while (width > 0 && Measure(line, size) > width) {
      std::size_t cut = std::string_view::npos;
      for (std::size_t sp = line.find(' '); sp != std::string_view::npos; sp = line.find(' ', sp + 1)) {
        // A longer prefix is not expected to fit once a shorter one fails, so the search stops
        // here with the last good space in `cut`.
        if (Measure(line.substr(0, sp), size) > width) break;
        cut = sp;
      }
      // A cut at 0 would emit an empty line for a leading space, so the rest stays whole instead.
      if (cut == std::string_view::npos || cut == 0) break;
      lines.push_back(line.substr(0, cut));
      // Drops the space at the break: "the quick brown" can become "the quick" and "brown".
      line = line.substr(cut + 1);
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void TextAtlas::Layout(std::string_view text, float size, float left, float right, float centreY,
                       std::vector<GlyphQuad>& out) const {
  if (!Loaded() || size <= 0) return;
  // lines_ is scratch storage kept between calls to reuse its memory, so two Layout calls on one
  // atlas must not overlap.
  lines_.clear();
  Wrap(text, size, right - left, lines_);
  // Two lines of size 20 about centreY 100 start at 120 and span down to 80.
  float top = centreY + 0.5f * size * static_cast<float>(lines_.size());
  for (std::string_view line : lines_) {
    Line(line, size, 0.5f * (left + right) - 0.5f * Measure(line, size), top, out);
    top -= size;
  }
}

void TextAtlas::LayoutAt(std::string_view text, float size, Vector2 topLeft, std::vector<GlyphQuad>& out) const {
  if (!Loaded() || size <= 0) return;
  float top = topLeft.y;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    Line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), size, topLeft.x, top,
         out);
    top -= size;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace engine
