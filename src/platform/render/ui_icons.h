// UiIcons: the game's drawn icons as triangles in a unit box (x and y in
// -1..1, y up), so they stay sharp at any size and need no image files.
// Names: "pause", "play", "sound-on", "sound-off", "settings", "back",
// "arrow-left", "arrow-right", "close", "retry", "rotate-phone". Headless-safe.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/vector.h"

namespace engine::icons {

// Appends the icon's triangles (three points each, counter-clockwise) to
// `out`; false, appending nothing, for an unknown name.
bool Triangles(std::string_view name, std::vector<Vector2>& out);
// Every icon name, for tests and the look document.
const std::vector<std::string_view>& Names();

// A rounded rectangle as a convex polygon, counter-clockwise from the
// bottom-left corner's arc; `radius` is clamped to half the shorter side.
void RoundedRect(Vector2 min, Vector2 max, float radius, int segmentsPerCorner, std::vector<Vector2>& out);

}  // namespace engine::icons
