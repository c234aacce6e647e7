#include "platform/window/key_names.h"

namespace engine {

std::string GameKeyName(std::string_view libraryName) {
  std::string out(libraryName);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The keypad's enter key is "enter" to the game, the main one "return".
  if (out == "keypad enter") return "enter";
  return out;
}

}  // namespace engine
