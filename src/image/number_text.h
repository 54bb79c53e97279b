#pragma once
// Numbers typed into and shown in the editors, always with "." whatever the locale.

#include <optional>
#include <string>
#include <string_view>

namespace vuvaruv {

// A decimal number, optionally signed, with at most one point and surrounding blanks.
// Exponents, hexadecimal and words such as "inf" are not numbers here.
bool isNumericText(std::string_view text);
// The value of a numeric text; nullopt when the text is not numeric.
std::optional<double> numberFromText(std::string_view text);
// At least `minIntDigits` integer digits (zero-padded) and exactly `decimals` decimals:
// (450.125, 3, 5) -> "450.12500", (88.5, 1, 1) -> "88.5".
std::string formatFixed(double value, int minIntDigits, int decimals);
// The shortest text without exponent that reads back as the value: 400 -> "400",
// 67.5 -> "67.5", 100000 -> "100000", 0.0001 -> "0.0001".
std::string plainNumberText(double value);

} // namespace vuvaruv
