/*
 * Works out pixels per millimetre from a dots-per-inch figure, trying the environment override,
 * then the display, then a default; dpi stays at 0 until a source gives a usable value.
 */
#include "platform/render/screen_density.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

float DpiOverride(std::string_view text) {
  if (text.empty() || text.size() > 16) return 0;
  std::string s(text);
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // Trailing text fails the whole value, so "300dpi" gives 0. NaN would slip through both range
  // comparisons, hence isfinite.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 50 || v > 1000) return 0;
  return v;
}

float ScreenPixelsPerMillimetre(SDL_Window* window, float pixelRatio) {
  const char* env = std::getenv("VOLANT_DPI");
  float dpi = DpiOverride(env ? env : "");
  if (dpi <= 0 && window) {
    float diagonal = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal >= 50 &&
        diagonal <= 1000)
      dpi = diagonal;
  }
  if (dpi <= 0) dpi = 96.0f * (pixelRatio > 0 ? pixelRatio : 1.0f);
  return dpi / 25.4f;
}

}  // namespace engine
