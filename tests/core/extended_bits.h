#pragma once

#include <cstdint>
#include <cstring>

#include "numbers/extended.h"

namespace tunara {

// The compiler's own long double as an Extended, for reference values computed in tests. On x86
// it is the x87 format itself. Where long double is IEEE binary128 (aarch64 Linux) the exponent
// field is the same and the 113-bit significand is rounded to 64 bits, to nearest, ties to even:
// glibc reads a decimal correctly into 113 bits, and no reference value here lies within 2^-49 of
// a tie at 64 bits, so that second rounding names the nearest extended value too.
inline Extended FromLongDouble(long double value) {
#if __LDBL_MANT_DIG__ == 64
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return Extended::FromBits(signExponent, significand);
#elif __LDBL_MANT_DIG__ == 113
    using Wide = unsigned __int128;
    Wide bits;
    std::memcpy(&bits, &value, 16);
    std::uint16_t signExponent = static_cast<std::uint16_t>(bits >> 112);
    const std::uint16_t exponent = signExponent & 0x7FFF;
    const Wide fraction = bits & ((Wide{1} << 112) - 1);
    const std::uint64_t leading = std::uint64_t{1} << 63;
    if (exponent == 0x7FFF)  // infinities and NaNs keep their top fraction bits
        return Extended::FromBits(signExponent,
                                  leading | static_cast<std::uint64_t>(fraction >> 49));
    // A subnormal has no hidden bit in either format, and the same scale.
    const Wide full = exponent == 0 ? fraction : (fraction | (Wide{1} << 112));
    Wide kept = full >> 49;
    const Wide rest = full & ((Wide{1} << 49) - 1);
    const Wide half = Wide{1} << 48;
    if (rest > half || (rest == half && (kept & 1)))
        ++kept;
    if (kept >> 64) {  // the rounding carried into a new binade
        kept >>= 1;
        ++signExponent;
    } else if (exponent == 0 && (kept & leading)) {
        ++signExponent;  // a subnormal rounded up to the smallest normal
    }
    return Extended::FromBits(signExponent, static_cast<std::uint64_t>(kept));
#else
#error "long double is neither the x87 format nor binary128"
#endif
}

// The long double nearest to an extended value, exact wherever long double has 64 or more
// significant bits.
inline long double ToLongDouble(Extended value) {
#if __LDBL_MANT_DIG__ == 64
    long double result = 0;
    const std::uint64_t significand = value.Significand();
    const std::uint16_t signExponent = value.SignExponent();
    std::memcpy(&result, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&result) + 8, &signExponent, 2);
    return result;
#else
    using Wide = unsigned __int128;
    const std::uint16_t signExponent = value.SignExponent();
    const Wide fraction = (Wide{value.Significand()} << 49) & ((Wide{1} << 112) - 1);
    const Wide bits = (Wide{signExponent} << 112) | fraction;
    long double result;
    std::memcpy(&result, &bits, 16);
    return result;
#endif
}

// A long double result rounded as the x87 rounds it: to 64 significant bits.
inline long double RoundedToExtended(long double value) {
    return ToLongDouble(FromLongDouble(value));
}

}  // namespace tunara
