// Floating-point numbers to and from text, locale-independent: the shortest
// text that reads back to the same value, and a parse of the whole text.
// Uses std::to_chars/from_chars where the standard library has them for
// floating point, and the portable forms below otherwise (the browser
// build's library lacks them).
#pragma once

#include <string_view>

namespace engine {

// Writes `value` (finite) into [first, last) (32 characters always suffice);
// returns the end of the text.
char* FloatToChars(char* first, char* last, double value);
char* FloatToChars(char* first, char* last, float value);
// True when all of `text` is one decimal number, stored in `out` (no
// leading blanks, no "+", no hexadecimal, as std::from_chars).
bool FloatFromChars(std::string_view text, double& out);

// The portable forms, built on C's formatting and strtod: the fewest
// significant digits (as "%g") that read back exactly. Their texts may be
// laid out differently from std::to_chars ("1e+20" for 100000000000000000000)
// but read back to the same value.
char* PortableFloatToChars(char* first, char* last, double value);
char* PortableFloatToChars(char* first, char* last, float value);
bool PortableFloatFromChars(std::string_view text, double& out);

}  // namespace engine
