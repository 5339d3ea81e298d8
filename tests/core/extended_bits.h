#pragma once

#include <cstring>

#include "numbers/extended.h"

namespace tunara {

// The processor's own long double as an Extended, for reference values computed in tests.
inline Extended FromLongDouble(long double value) {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return Extended::FromBits(signExponent, significand);
}

}  // namespace tunara
