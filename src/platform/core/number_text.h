// The one reading of numbers given from outside: command-line options,
// script steps, scene and prefab values, and build or simulator settings.
//
// - Text is a number only as a whole ("12", "-3.5", "1e3"; not " 12",
//   "12abc", "0x10" or "+1"), written in decimal.
// - A number is finite: "inf", "nan" and numbers beyond the double range
//   ("1e400") are refused, never rounded to infinity.
// - Nothing is clamped: a value outside the range a caller allows is refused
//   by that caller with a message, not moved to the nearest bound.
// - A number stored as float must fit in a float (|v| <= FLT_MAX); converting
//   a larger double is undefined behaviour and would make the game state inf.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::numbers {

// Whole text, finite.
bool ParseDouble(std::string_view text, double& out);
// Whole text, decimal, within int64.
bool ParseInteger(std::string_view text, std::int64_t& out);
// Finite and within the float range.
bool FitsFloat(double value);
// Empty when `value` fits a float, else "1e+300 is beyond the float range".
std::string FloatProblem(double value);

}  // namespace engine::numbers
