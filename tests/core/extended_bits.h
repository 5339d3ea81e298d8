#pragma once

#include <cstdint>
#include <cstring>

#include "numbers/extended.h"

namespace tunara {

// The C library's long double as an Extended, for reference values computed in tests: the x87
// format is taken bit for bit; IEEE binary128 (aarch64 Linux) is rounded to a 64-bit significand,
// to nearest with ties to even, which for a correctly rounded decimal reading gives the nearest
// extended value unless the 113-bit value happens to sit exactly on a tie.
inline Extended FromLongDouble(long double value) {
#if __LDBL_MANT_DIG__ == 64
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return Extended::FromBits(signExponent, significand);
#elif __LDBL_MANT_DIG__ == 113
    unsigned __int128 bits;
    std::memcpy(&bits, &value, 16);
    auto signExponent = static_cast<std::uint16_t>(bits >> 112);  // the same layout and bias
    const unsigned __int128 fraction = bits & ((static_cast<unsigned __int128>(1) << 112) - 1);
    const int exponent = signExponent & 0x7FFF;
    if (exponent == 0x7FFF)  // infinity or NaN: the top of the fraction
        return Extended::FromBits(signExponent,
                                  0x8000000000000000 | static_cast<std::uint64_t>(fraction >> 49));
    const unsigned __int128 whole =
        exponent == 0 ? fraction : fraction | (static_cast<unsigned __int128>(1) << 112);
    auto kept = static_cast<std::uint64_t>(whole >> 49);
    const unsigned __int128 rest = whole & ((static_cast<unsigned __int128>(1) << 49) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << 48;
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        if (++kept == 0) {
            kept = 0x8000000000000000;
            ++signExponent;
        }
    }
    return Extended::FromBits(signExponent, kept);
#else
#error "tests expect long double as the x87 format or IEEE binary128"
#endif
}

}  // namespace tunara
