#pragma once

#include <cstdint>

namespace tunara {

// Extended: the 80-bit extended value every computation runs in: 1 sign bit, a 15-bit exponent
// biased by 16383 and a 64-bit significand with an explicit leading bit. Each operation rounds to
// a 64-bit significand, to nearest, ties to even; results below the normal range are rounded once
// to subnormals or zero.
//
// Faults are raised at the operation that causes them (see arithmetic_mode.h): a finite nonzero
// number divided by zero throws EZeroDivide; 0 / 0 and the square root of a number below zero throw
// EInvalidOp; a result beyond the extended range throws EOverflow. Underflow is silent. A NaN
// operand passes on silently.
//
// Two backends give the same bits, chosen when the program is built (CMake option
// TUNARA_SOFTWARE_EXTENDED): the processor's x87 long double, or integer arithmetic
// (soft_float80.h) wherever long double is some other format.
//
// The interface, whichever backend:
//   Extended();  Extended(double);  static Extended FromInteger(std::uint64_t);
//   static constexpr Extended FromBits(signExponent, significand);
//   SignExponent(), Significand();  + - * /  Sqrt  unary -  ==  <=>;  StoreAsDouble
//   (number_text.h).

namespace detail {

enum class ArithmeticFault { InvalidOp, ZeroDivide, Overflow };

// Throws the fault's exception after resetting the arithmetic; in the conversion mode it returns
// and the operation's result stands.
[[gnu::cold]] void RaiseArithmeticFault(ArithmeticFault fault);

}  // namespace detail

}  // namespace tunara

#ifdef TUNARA_SOFTWARE_EXTENDED
#include "numbers/extended_software.h"
#else
#include "numbers/extended_x87.h"
#endif
