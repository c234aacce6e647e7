// Key names as the game reads them ("escape", "space", "up", "left shift",
// "a", "f3") from the window library's key names ("Escape", "Left Shift").
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Lower-cases the library's name; "" stays "" (keys without a name are not fed).
std::string GameKeyName(std::string_view libraryName);

}  // namespace engine
