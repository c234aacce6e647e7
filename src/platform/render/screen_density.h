// ScreenDensity: how many drawable pixels make a millimetre on the screen,
// so the UI can keep texts and touch targets a physical size. VOLANT_DPI
// (dots per inch, 50..1000) overrides what the display reports (tests and
// screenshots of a phone-sized screen on a desktop); without either, 96 dpi
// times the drawable's pixel ratio.
#pragma once

#include <string_view>

struct SDL_Window;

namespace engine {

// Dots per inch from an override text: 0 when empty or not a number in 50..1000.
float DpiOverride(std::string_view text);
float ScreenPixelsPerMillimetre(SDL_Window* window, float pixelRatio);

}  // namespace engine
