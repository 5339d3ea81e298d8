#pragma once

#include <string>
#include <string_view>

#include "numbers/extended.h"

namespace tunara {

// The number a typed text denotes (UTF-8). Spaces (code 32 only) may surround it; one sign; digits
// with at most one decimal separator; an optional exponent "E" or "e" with its own sign. Throws
// EConvertError quoting the text byte for byte when it is not a number or lies beyond the
// extended range. Never raises an arithmetic fault.
Extended ParseNumber(std::string_view text);
// The same under a given decimal separator, whatever the one in force.
Extended ParseNumber(std::string_view text, char separator);

// The display format: 15 significant digits, trailing zeros dropped, the decimal separator in
// force, and the scientific form ("1,5E-12") outside 0.0001 to 10^15. Zero of either sign is "0".
std::string FormatNumber(Extended value);

// value × 10^n, scaled by the power tables with a rounding after each step; the last bits of both
// conversions depend on this exact order.
Extended ScaleByPow10(Extended value, int n);

// Rounds to the nearest double, ties to even. Throws EOverflow when the magnitude is 2^1024 - 2^970
// or more; values below the normal double range become subnormals or zero silently.
double StoreAsDouble(Extended value);

// The one-character decimal separator used for reading and showing numbers, program-wide.
void SetDecimalSeparator(char separator);
char DecimalSeparator();

}  // namespace tunara
